// Each drawn caption ends inside its own box and a few pixels before the next control of its row
// begins, whatever the font on this system.
#include "QtWindow.h"

#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>

#include <gtest/gtest.h>

namespace {

constexpr int kFree = 2; // pixels at least between a caption and the next control

// Where the caption of a radio button ends, in the window's coordinates: its text starts after the
// indicator and the gap, and takes its width in the button's own font.
int CaptionEnd(QRadioButton &radio)
{
    QStyleOptionButton option;
    option.initFrom(&radio);
    option.text = radio.text();
    const QRect contents
        = radio.style()->subElementRect(QStyle::SE_RadioButtonContents, &option, &radio);
    return radio.x() + contents.left() + radio.fontMetrics().horizontalAdvance(radio.text());
}

TEST(CaptionFit, RadioCaptionsEndBeforeTheNextControl)
{
    QtWindow window;
    const QList<QWidget *> controls
        = window.View().findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    int checked = 0;
    for (QRadioButton *radio :
        window.View().findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly)) {
        SCOPED_TRACE(radio->objectName().toStdString() + " " + radio->text().toStdString());
        const int end = CaptionEnd(*radio);
        EXPECT_LE(end, radio->geometry().right() + 1);
        for (QWidget *other : controls) {
            const QRect box = other->geometry();
            const bool sameRow
                = box.top() <= radio->geometry().bottom() && box.bottom() >= radio->y();
            if (other != radio && sameRow && box.left() > radio->x()) {
                EXPECT_LE(end + kFree, box.left()) << other->objectName().toStdString();
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 0);
}

TEST(CaptionFit, ButtonCaptionFitsItsButton)
{
    QtWindow window;
    auto *button = window.Widget<QPushButton>("FileOpen");
    ASSERT_NE(button, nullptr);
    QStyleOptionButton option;
    option.initFrom(button);
    const QRect contents
        = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    EXPECT_LT(button->fontMetrics().horizontalAdvance(button->text()), contents.width());
}

} // namespace
