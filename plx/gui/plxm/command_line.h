#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace plxm {

inline constexpr int kMaxPanels = 3;

// What the tool's command line asks for, and every complaint about it.
struct ParsedCommandLine {
  enum Severity : unsigned { kWarning = 0x1, kFatal = 0x2 };

  bool help = false;
  bool merge = false;
  std::array<bool, kMaxPanels> readOnly{};
  std::array<bool, kMaxPanels> isFolder{};
  std::optional<QString> resultPath;
  std::optional<QString> caption;
  std::array<std::optional<QString>, kMaxPanels> titles;
  // The highest panel named by a read-only or title option (0 when none).
  int highestPanel = 0;
  QStringList paths;
  // The complaints, each ended by CR LF, and which kinds were written (Severity bits).
  QString messages;
  unsigned severity = 0;

  bool IsFatal() const { return (severity & kFatal) != 0; }
};

// Parses the arguments after the program's name. An argument beginning with "-" is an option;
// one beginning with "/" is an option when it has an option's form and otherwise a path, so
// absolute paths need no escape; "--" ends the options. Paths are checked on disk: they must all
// exist and be either two folders or two or three files.
ParsedCommandLine ParseCommandLine(const QStringList& arguments);

// The usage text of the usage dialog.
QString UsageText();

// The messages part of the usage dialog: the messages, then every argument received (the
// program's name included), each on a line of its own, indented.
QString MessagesWithArguments(const QString& messages, const QStringList& arguments);

}  // namespace plxm
