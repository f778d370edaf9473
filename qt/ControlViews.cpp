#include "ControlViews.h"

#include "WindowFont.h"
#include "app/ControlText.h"
#include "ui/HandlerGuard.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionButton>
#include <qdrawutil.h>

#include <algorithm>

namespace {

constexpr int kCaptionIndent = 7; // where a frame's caption begins
constexpr int kCaptionSpare = 5; // pixels kept free after a caption, before the next control
constexpr int kEditMargin = 1; // between an edit's frame and its text, as a native edit has
constexpr int kRadioGap = 3; // between a radio button's mark and its caption

// The application's style with the gap of the platform this window was drawn for between a radio
// button and its caption, a little narrower than Qt's own. A style sheet would say the same, but
// brings Qt's style sheet machinery into the window's start-up: 3 ms and 1 MiB.
class TRadioGapStyle : public QProxyStyle
{
public:
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
        const QWidget *widget = nullptr) const override
    {
        return metric == PM_RadioButtonLabelSpacing
            ? kRadioGap
            : QProxyStyle::pixelMetric(metric, option, widget);
    }
};

QStyle *RadioGapStyle()
{
    // One for the application's life; without a base, it follows the application's style.
    static QPointer<TRadioGapStyle> style;
    if (!style) {
        style = new TRadioGapStyle;
        style->setParent(qApp);
    }
    return style;
}

} // namespace

void PlaceWidget(QWidget &widget, const TControl &control)
{
    widget.setObjectName(QString::fromStdString(control.Name()));
    widget.setGeometry(control.Left(), control.Top(), control.Width(), control.Height());
    widget.setEnabled(control.Enabled());
}

void ApplyTabStop(QWidget &widget, const TWinControl &control)
{
    widget.setFocusPolicy(control.TabStop() ? Qt::StrongFocus : Qt::ClickFocus);
}

QString ScreenText(const TControl &control)
{
    // A file's name may hold bytes that are not UTF-8: Qt's decoding of names keeps them.
    if (control.TextEncoding() == TTextEncoding::FileName)
        return QFile::decodeName(QByteArray::fromStdString(control.Text()));
    return QString::fromStdString(ScreenTextUtf8(control));
}

TLabelView::TLabelView(TLabel &label, QWidget *parent)
    : QLabel(parent)
    , FLabel(label)
{
    setTextFormat(Qt::PlainText);
    PlaceWidget(*this, label);
    setText(ScreenText(label));
    AutoSize();
    label.SetObserver([this](TControl &, TChange change) { Follow(change); });
}

TLabelView::~TLabelView()
{
    FLabel.SetObserver(nullptr);
}

void TLabelView::Follow(TChange change)
{
    if (change == TChange::Text) {
        setText(ScreenText(FLabel));
        AutoSize();
    } else if (change == TChange::Enabled) {
        setEnabled(FLabel.Enabled());
    }
}

void TLabelView::AutoSize()
{
    if (FLabel.AutoSize())
        resize(fontMetrics().horizontalAdvance(text()), height());
}

TEditView::TEditView(TEdit &edit, QWidget *parent)
    : QLineEdit(parent)
    , FEdit(edit)
{
    PlaceWidget(*this, edit);
    ApplyTabStop(*this, edit);
    setReadOnly(edit.ReadOnly());
    // Qt keeps two pixels free on each side of the text; a native edit one, which the narrowest
    // boxes need for their digits.
    setTextMargins(kEditMargin - 2, 0, kEditMargin - 2, 0);
    if (edit.Color() == TColor::clBtnFace) {
        QPalette colours = palette();
        colours.setColor(QPalette::Base, colours.color(QPalette::Button));
        setPalette(colours);
    }
    ShowText();
    connect(this, &QLineEdit::textEdited, this, [this](const QString &text) { Typed(text); });
    edit.SetObserver([this](TControl &, TChange change) { Follow(change); });
}

TEditView::~TEditView()
{
    FEdit.SetObserver(nullptr);
}

void TEditView::Follow(TChange change)
{
    if (change == TChange::Text)
        ShowText();
    else if (change == TChange::Enabled)
        setEnabled(FEdit.Enabled());
    else if (change == TChange::TabStop)
        ApplyTabStop(*this, FEdit);
}

void TEditView::ShowText()
{
    const QString shown = ScreenText(FEdit);
    if (shown == text())
        return;
    // The program's texts are shown from their start; while the user types, the caret stays.
    const int caret = FTyping ? cursorPosition() : 0;
    setText(shown);
    setCursorPosition(std::min(caret, int(shown.size())));
}

void TEditView::Typed(const QString &text)
{
    FTyping = true;
    RunGuarded([&] {
        FEdit.SetText(FEdit.TextEncoding() == TTextEncoding::FileName
                ? QFile::encodeName(text).toStdString()
                : TypedText(FEdit, text.toStdString()));
    });
    FTyping = false;
}

TButtonView::TButtonView(TButton &button, QWidget *parent)
    : QPushButton(parent)
    , FButton(button)
{
    PlaceWidget(*this, button);
    ApplyTabStop(*this, button);
    setAutoDefault(false);
    setText(ScreenText(button));
    FitCaption();
    connect(this, &QPushButton::clicked, this, [this] { RunGuarded([this] { FButton.Click(); }); });
    button.SetObserver([this](TControl &, TChange change) { Follow(change); });
}

TButtonView::~TButtonView()
{
    FButton.SetObserver(nullptr);
}

void TButtonView::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && modifiers == Qt::NoModifier) {
        if (!event->isAutoRepeat())
            click();
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void TButtonView::Follow(TChange change)
{
    if (change == TChange::Text) {
        setText(ScreenText(FButton));
        FitCaption();
    } else if (change == TChange::Enabled) {
        setEnabled(FButton.Enabled());
    } else if (change == TChange::TabStop) {
        ApplyTabStop(*this, FButton);
    }
}

void TButtonView::FitCaption()
{
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect room = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    FitText(*this, text(),
        room.width() - 2 * style()->pixelMetric(QStyle::PM_ButtonMargin) - kCaptionSpare);
}

TRadioButtonView::TRadioButtonView(TRadioButton &radio, QWidget *parent)
    : QRadioButton(parent)
    , FRadio(radio)
{
    PlaceWidget(*this, radio);
    ApplyTabStop(*this, radio);
    setAutoExclusive(false);
    setStyle(RadioGapStyle());
    setText(ScreenText(radio));
    setChecked(radio.Checked());
    FitCaption();
    radio.SetObserver([this](TControl &, TChange change) { Follow(change); });
}

TRadioButtonView::~TRadioButtonView()
{
    FRadio.SetObserver(nullptr);
}

void TRadioButtonView::Choose()
{
    RunGuarded([this] {
        if (FRadio.Enabled())
            FRadio.SetChecked(true);
    });
    setChecked(FRadio.Checked());
}

void TRadioButtonView::TakeChoice(bool forward)
{
    setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    Choose();
}

void TRadioButtonView::nextCheckState()
{
    Choose();
}

void TRadioButtonView::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (FArrowMove
        && (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left
            || key == Qt::Key_Right)) {
        FArrowMove(*this, key == Qt::Key_Down || key == Qt::Key_Right);
        event->accept();
        return;
    }
    QRadioButton::keyPressEvent(event);
}

void TRadioButtonView::Follow(TChange change)
{
    if (change == TChange::Checked) {
        setChecked(FRadio.Checked());
    } else if (change == TChange::Enabled) {
        setEnabled(FRadio.Enabled());
    } else if (change == TChange::TabStop) {
        ApplyTabStop(*this, FRadio);
    } else if (change == TChange::Text) {
        setText(ScreenText(FRadio));
        FitCaption();
    }
}

void TRadioButtonView::KeepCaptionBefore(int right)
{
    FCaptionRight = right;
    FitCaption();
}

void TRadioButtonView::FitCaption()
{
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect room = style()->subElementRect(QStyle::SE_RadioButtonContents, &option, this);
    int end = room.right() + 1;
    if (FCaptionRight >= 0)
        end = std::min(end, FCaptionRight - x());
    FitText(*this, text(), end - room.left() - kCaptionSpare);
}

TRadioGroupView::TRadioGroupView(TRadioGroup &group, QWidget *parent)
    : QGroupBox(parent)
    , FGroup(group)
{
    PlaceWidget(*this, group);
    // A frame without items of its own never takes the focus.
    setFocusPolicy(Qt::NoFocus);
    setTitle(ScreenText(group));
    group.SetObserver([this](TControl &, TChange change) { Follow(change); });
}

TRadioGroupView::~TRadioGroupView()
{
    FGroup.SetObserver(nullptr);
}

// The caption sits on the frame's top line, which runs at half the caption's height, so that the
// buttons laid out inside the frame stay clear of it.
void TRadioGroupView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    // An etched line, as the frame of a group of controls is drawn where this window comes from.
    qDrawShadeRect(&painter, rect().adjusted(0, metrics.height() / 2, 0, 0), palette(), true, 1, 0);
    if (title().isEmpty())
        return;
    const QRect caption(
        kCaptionIndent, 0, metrics.horizontalAdvance(title()) + 2, metrics.height());
    painter.fillRect(caption, palette().brush(backgroundRole()));
    style()->drawItemText(&painter, caption, Qt::AlignCenter | Qt::TextShowMnemonic, palette(),
        isEnabled(), title(), QPalette::WindowText);
}

void TRadioGroupView::Follow(TChange change)
{
    if (change == TChange::Text)
        setTitle(ScreenText(FGroup));
    else if (change == TChange::Enabled)
        setEnabled(FGroup.Enabled());
}
