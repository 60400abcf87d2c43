#include "command_line_split.h"

#include <QLoggingCategory>

namespace plxm {

namespace {

// The split's trace, for a developer who asks for it (QT_LOGGING_RULES="plxm.commandline=true").
Q_LOGGING_CATEGORY(lcCommandLine, "plxm.commandline", QtWarningMsg)

bool IsBlank(QChar c) { return c == u'\t' || c == u'\n' || c == u'\r' || c == u' '; }
bool IsQuote(QChar c) { return c == u'"' || c == u'\''; }

void Trace(const QString& line, const QStringList& arguments) {
  qCDebug(lcCommandLine, "CommandLine: [%s]\n", qUtf8Printable(line));
  qCDebug(lcCommandLine, "Argc: [%d]\n", static_cast<int>(arguments.size()));
  for (int i = 0; i < arguments.size(); ++i)
    qCDebug(lcCommandLine, "Argv[%d]: [%s]\n", i, qUtf8Printable(arguments[i]));
}

}  // namespace

QStringList SplitCommandLine(const QString& line) {
  QStringList arguments;
  const qsizetype end = line.size();
  qsizetype i = 0;
  while (i < end && IsBlank(line[i])) ++i;
  while (i < end && arguments.size() < kMaxArguments) {
    QString argument;
    QChar quote;
    for (; i < end; ++i) {
      const QChar c = line[i];
      if (!quote.isNull()) {
        if (c == quote)
          quote = QChar();
        else
          argument += c;
      } else if (IsQuote(c)) {
        quote = c;
      } else if (c == u'\\' && i + 1 < end && IsBlank(line[i + 1])) {
        argument += line[++i];
      } else if (IsBlank(c)) {
        break;
      } else {
        argument += c;
      }
    }
    arguments.append(argument);
    while (i < end && IsBlank(line[i])) ++i;
  }
  Trace(line, arguments);
  return arguments;
}

QString JoinCommandLine(const QStringList& arguments) {
  QString line;
  for (const QString& argument : arguments) {
    if (!line.isEmpty()) line += u' ';
    if (argument.isEmpty()) {
      line += QStringLiteral("\"\"");
      continue;
    }
    for (qsizetype i = 0; i < argument.size(); ++i) {
      const QChar c = argument[i];
      if (IsBlank(c))
        line += u'\\', line += c;
      else if (c == u'"')
        line += QStringLiteral("'\"'");
      else if (c == u'\'')
        line += QStringLiteral("\"'\"");
      else if (c == u'\\' && i + 1 == argument.size())
        line += QStringLiteral("\"\\\"");  // bare, it would escape the separating blank
      else
        line += c;
    }
  }
  return line;
}

}  // namespace plxm
