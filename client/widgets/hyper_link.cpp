#include "hyper_link.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "dialog_controls.h"
#include "link_open_error.h"
#include "platform/program_runner.h"
#include "platform/prompts.h"

const QColor CHyperLink::kHoverColor(255, 0, 0);
const QColor CHyperLink::kActiveColor(0, 128, 128);
const QColor CHyperLink::kVisitedColor(128, 0, 128);
const QColor CHyperLink::kNormalColor(0, 0, 255);

int CHyperLink::OpenWithDesktop(const std::string &target)
{
    // The desktop's opener gets the target as one argument of its own, never through a shell;
    // a target that starts like an option is no link.
    if (target.empty() || target.front() == '-')
        return kLinkFileNotFound;
    return platform::StartDetached({"xdg-open", target}) ? kLinkOpenOk : kLinkNoAssociation;
}

CHyperLink::CHyperLink(const QString &text, const std::string &target, QWidget *parent)
    : QLabel(parent), m_target(target.empty() ? widgets::ToBytes(text) : target)
{
    setText(text.isEmpty() ? widgets::FromBytes(m_target) : text);
    setToolTip(widgets::FromBytes(m_target));
    // Keyboard users reach it with Tab; a click focuses it only when the style says so.
    setFocusPolicy(Qt::TabFocus);
    ApplyStyle();
}

void CHyperLink::SetStyle(int flags)
{
    m_style = flags;
    ApplyStyle();
}

void CHyperLink::ApplyStyle()
{
    QFont linkFont = font();
    linkFont.setUnderline((m_style & kUnderline) != 0);
    setFont(linkFont);
    if (m_style & kNoHandCursor)
        unsetCursor();
    else
        setCursor(Qt::PointingHandCursor);
    // Sized to its text, a layout gives the link no more room than the text, so clicks beside
    // the text do not open it.
    if (m_style & kAutoSize)
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    else
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    update();
}

QColor CHyperLink::CurrentColor() const
{
    if (m_hover && (m_style & kUseHoverColor))
        return kHoverColor;
    if (!(m_style & kNoActiveColor) && m_active)
        return kActiveColor;
    if (m_visited)
        return kVisitedColor;
    return kNormalColor;
}

void CHyperLink::OpenTarget()
{
    const bool mailAddress = m_target.find('@', 1) != std::string::npos;
    const int result = m_opener(mailAddress ? "mailto:" + m_target : m_target);
    if (result <= kLinkOpenedAbove) {
        ui::CurrentPrompts().Beep();
        ui::CurrentPrompts().Message(LinkOpenFailureMessage(result), ui::MbOk | ui::MbIconWarning);
    }
    m_visited = true;
    update();
}

void CHyperLink::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(CurrentColor());
    painter.setFont(font());
    painter.drawText(contentsRect(), int(alignment()), text());
}

void CHyperLink::enterEvent(QEnterEvent *event)
{
    m_hover = true;
    update();
    QLabel::enterEvent(event);
}

void CHyperLink::leaveEvent(QEvent *event)
{
    m_hover = false;
    update();
    QLabel::leaveEvent(event);
}

void CHyperLink::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QLabel::mousePressEvent(event);
    if (m_style & kFocusOnClick)
        setFocus(Qt::MouseFocusReason);
    if (m_style & kOpenOnButtonDown)
        OpenTarget();
    m_active = true;
    update();
}

void CHyperLink::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QLabel::mouseReleaseEvent(event);
    if (m_active && !(m_style & kOpenOnButtonDown))
        OpenTarget();
}

void CHyperLink::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space)
        OpenTarget();
    else
        QLabel::keyPressEvent(event);
}

void CHyperLink::focusInEvent(QFocusEvent *event)
{
    m_active = true;
    update();
    QLabel::focusInEvent(event);
}

void CHyperLink::focusOutEvent(QFocusEvent *event)
{
    m_hover = false;
    m_active = false;
    update();
    QLabel::focusOutEvent(event);
}
