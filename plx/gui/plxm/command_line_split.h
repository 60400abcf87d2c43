#pragma once

#include <QString>
#include <QStringList>

namespace plxm {

// At most this many arguments are taken from a command line; the rest is ignored.
inline constexpr int kMaxArguments = 100;

// Splits a command line into arguments. Outside quotes, a double or single quote opens a stretch
// that the same character closes (the quotes are dropped), a backslash directly before a tab, LF,
// CR or blank keeps that character in the argument (the backslash is dropped), any other
// backslash is an ordinary character, and white space ends an argument.
QStringList SplitCommandLine(const QString& line);

// The command line whose split gives back exactly `arguments`: on this platform a program
// receives its arguments already split, and this is how they reach the one splitting and parsing
// path the tool has.
QString JoinCommandLine(const QStringList& arguments);

}  // namespace plxm
