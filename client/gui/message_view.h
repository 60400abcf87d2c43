#pragma once

#include <QWidget>

#include <string>

class QListWidget;

// The bottom pane: the client's only log, one line per event, newest at the bottom and always in
// view. At most the line limit is kept ("MW Save Lines"); a limit of 0 turns logging off.
class CTarvMessageView : public QWidget
{
public:
    explicit CTarvMessageView(QWidget *parent = nullptr);

    void AppendLine(const std::string &text);
    // A negative limit is ignored; a limit below the line count drops the oldest lines.
    void SetLineLimit(int limit);
    void SetLogFont(const QFont &font);
    void ClearLog();

    int LineCount() const;
    int LineLimit() const { return m_lineLimit; }
    std::string Line(int index) const;

private:
    int m_lineLimit = 10;
    QListWidget *m_list;
};
