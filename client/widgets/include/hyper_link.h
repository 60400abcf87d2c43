#pragma once

#include <QColor>
#include <QLabel>

#include <functional>
#include <string>

// A text that is a link: coloured (underlined by default), a hand cursor, the target as its
// tooltip, and the target opened with the desktop's default program when clicked or when Space
// is pressed on it.
class CHyperLink : public QLabel
{
    Q_OBJECT

public:
    enum StyleFlag : int {
        kUnderline = 0x01,
        kUseHoverColor = 0x02,
        kAutoSize = 0x04,
        kOpenOnButtonDown = 0x08,
        kFocusOnClick = 0x10,
        kNoHandCursor = 0x20,
        kNoActiveColor = 0x40,
    };
    static constexpr int kDefaultStyle = kUnderline | kAutoSize | kFocusOnClick;

    static const QColor kHoverColor;
    static const QColor kActiveColor;
    static const QColor kVisitedColor;
    static const QColor kNormalColor;

    // Opens a target; returns a result code of link_open_error.h (above 32: opened).
    using Opener = std::function<int(const std::string &target)>;
    // The desktop's default program for the target, which goes to it as one argument.
    static int OpenWithDesktop(const std::string &target);

    // An empty target is taken from `text`, an empty text from the target.
    CHyperLink(const QString &text, const std::string &target, QWidget *parent = nullptr);

    const std::string &GetTarget() const { return m_target; }
    void SetStyle(int flags);
    int GetStyle() const { return m_style; }
    void SetOpener(Opener opener) { m_opener = std::move(opener); }

    bool IsVisited() const { return m_visited; }
    bool IsActive() const { return m_active; }
    // The colour the text is drawn in now.
    QColor CurrentColor() const;

    // Opens the target (a mail address as a "mailto:" link); tells the user when that fails.
    void OpenTarget();

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void ApplyStyle();

    std::string m_target;
    int m_style = kDefaultStyle;
    bool m_active = false;
    bool m_hover = false;
    bool m_visited = false;
    Opener m_opener = &CHyperLink::OpenWithDesktop;
};
