// The window as the user first sees it: its frame, its font, and each of its 78 components in
// place, with the values of the window's layout tables written out here.
#include "QtWindow.h"
#include "WindowLayoutTable.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QRawFont>
#include <QStyleOptionButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string_view>

namespace {

using namespace WindowLayout;

const char *QtClass(Kind kind)
{
    switch (kind) {
    case Label:
        return "QLabel";
    case Edit:
        return "QLineEdit";
    case Button:
        return "QPushButton";
    case Radio:
        return "QRadioButton";
    case Frame:
        return "QGroupBox";
    case List:
        return "QListView";
    case Dialog:
        break;
    }
    return "";
}

// What a widget shows as its caption or text.
QString ShownCaption(QWidget *widget)
{
    if (auto *label = qobject_cast<QLabel *>(widget))
        return label->text();
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        return edit->text();
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        return button->text();
    if (auto *frame = qobject_cast<QGroupBox *>(widget))
        return frame->title();
    return QString();
}

// The width a button or radio button leaves for its caption.
int CaptionRoom(QAbstractButton *button, QStyle::SubElement contents)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    return button->style()->subElementRect(contents, &option, button).width();
}

TEST(WindowLayout, WindowFrameCaptionPlaceAndSize)
{
    QtWindow window;
    TFormView &view = window.View();
    EXPECT_EQ(view.windowTitle(), "KESTRO read");
    EXPECT_EQ(view.pos(), QPoint(319, 117));
    EXPECT_EQ(view.size(), QSize(615, 381));
    // Not resizable.
    EXPECT_EQ(view.minimumSize(), QSize(615, 381));
    EXPECT_EQ(view.maximumSize(), QSize(615, 381));
    const Qt::WindowFlags flags = view.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(view.windowIcon().isNull());
}

TEST(WindowLayout, FontAsksForTheDesignedFaceThenItsSubstitutes)
{
    QtWindow window;
    const QFont font = window.View().font();
    EXPECT_EQ(font.pixelSize(), 12);
    const QStringList families = font.families();
    ASSERT_GE(families.size(), 4);
    EXPECT_EQ(families.mid(0, 3), QStringList({"ＭＳ Ｐゴシック", "MS PGothic", "IPAPGothic"}));
    EXPECT_EQ(families.last(), "sans-serif");
    // One of the three Japanese faces is installed, and it draws the Japanese captions.
    EXPECT_TRUE(QStringList({"ＭＳ Ｐゴシック", "MS PGothic", "IPAPGothic"})
                    .contains(QFontInfo(font).family()))
        << QFontInfo(font).family().toStdString();
    const QRawFont raw = QRawFont::fromFont(font);
    for (char32_t c : std::u32string_view(U"識別子ﾌｧｲﾙｵｰﾌﾟﾝ"))
        EXPECT_TRUE(raw.supportsCharacter(c)) << std::hex << std::uint32_t(c);
}

TEST(WindowLayout, EveryComponentInPlaceWithItsCaptionAndStates)
{
    QtWindow window;
    int widgets = 0;
    for (const ComponentRow &row : kComponents) {
        SCOPED_TRACE(row.name);
        QWidget *widget = window.Widget(row.name);
        if (row.kind == Dialog) {
            EXPECT_EQ(widget, nullptr) << "the dialog is no control of the window";
            continue;
        }
        ASSERT_NE(widget, nullptr);
        ++widgets;
        EXPECT_TRUE(widget->inherits(QtClass(row.kind))) << widget->metaObject()->className();
        EXPECT_EQ(widget->pos(), QPoint(row.left, row.top));
        EXPECT_EQ(widget->height(), row.height);
        EXPECT_EQ(ShownCaption(widget), QString::fromUtf8(row.caption));
        // At creation every control is enabled and no radio button is checked.
        EXPECT_TRUE(widget->isEnabled());
        if (auto *radio = qobject_cast<QRadioButton *>(widget)) {
            EXPECT_FALSE(radio->isChecked());
            EXPECT_FALSE(radio->autoExclusive());
        }
        if (row.kind == Label) {
            // AutoSize: the caption's own width, within the width the caption had when designed.
            EXPECT_EQ(widget->width(), widget->fontMetrics().horizontalAdvance(row.caption));
            EXPECT_LE(widget->width(), row.width);
        } else {
            EXPECT_EQ(widget->width(), row.width);
        }
        if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
            EXPECT_EQ(edit->isReadOnly(), row.readOnly);
            // Only the read-only edit is on the button-face colour.
            const QPalette colours = edit->palette();
            EXPECT_EQ(
                colours.color(QPalette::Base) == colours.color(QPalette::Button), row.readOnly);
        }
        if (auto *list = qobject_cast<QListView *>(widget)) {
            EXPECT_EQ(list->model()->rowCount(), 0);
        }
        // Tab stops: edits, the button and the list; no radio button while none is checked.
        const bool tabStop = row.kind == Edit || row.kind == Button || row.kind == List;
        EXPECT_EQ(bool(widget->focusPolicy() & Qt::TabFocus), tabStop);
    }
    EXPECT_EQ(widgets, 77);
    EXPECT_EQ(window.View().findChildren<QWidget *>(Qt::FindDirectChildrenOnly).size(), 77);
}

TEST(WindowLayout, ChildrenInCreationOrder)
{
    QtWindow window;
    QStringList expected;
    for (const ComponentRow &row : kComponents) {
        if (row.kind != Dialog)
            expected << row.name;
    }
    QStringList children;
    for (QObject *child : window.View().children()) {
        if (child->isWidgetType())
            children << child->objectName();
    }
    EXPECT_EQ(children, expected);
}

TEST(WindowLayout, FocusChainFollowsTheTabOrder)
{
    QtWindow window;
    // The frames never take the focus, so their place in the order does not show.
    std::map<int, QString> byTabOrder;
    for (const ComponentRow &row : kComponents) {
        if (row.tabOrder >= 0 && row.kind != Frame)
            byTabOrder[row.tabOrder] = row.name;
    }
    QStringList expected;
    for (const auto &[order, name] : byTabOrder)
        expected << name;

    // The focus chain holds the labels too; keep the members of the tab order, in chain order.
    QStringList chain;
    QWidget *start = window.Widget(byTabOrder.begin()->second.toLatin1().constData());
    QWidget *widget = start;
    do {
        if (expected.contains(widget->objectName()))
            chain << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != start);
    EXPECT_EQ(chain.join(' '), expected.join(' '));
    // The window opens with the focus on the first tab stop.
    EXPECT_EQ(QApplication::focusWidget(), start);
}

// Labels keep within their designed widths (above); a button's caption must fit beside its
// indicator or within its frame.
TEST(WindowLayout, NoButtonCaptionIsClipped)
{
    QtWindow window;
    for (const ComponentRow &row : kComponents) {
        if (row.kind != Radio && row.kind != Button)
            continue;
        SCOPED_TRACE(row.name);
        auto *button = window.Widget<QAbstractButton>(row.name);
        ASSERT_NE(button, nullptr);
        const int width = button->fontMetrics().horizontalAdvance(QString::fromUtf8(row.caption));
        const QStyle::SubElement contents
            = row.kind == Radio ? QStyle::SE_RadioButtonContents : QStyle::SE_PushButtonContents;
        EXPECT_LE(width, CaptionRoom(button, contents));
    }
}

} // namespace
