#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace guitest {

// A stand-in for an external program: a script that writes each of its arguments on a line of
// its record and exits. Tests read the record to see the argument vector the client built.
class FakeProgram
{
public:
    explicit FakeProgram(const std::string &name = "fake-tool")
    {
        m_path = m_dir.filePath(QString::fromStdString(name)).toStdString();
        m_record = m_dir.filePath("argv.txt").toStdString();
        QFile script(QString::fromStdString(m_path));
        script.open(QIODevice::WriteOnly);
        script.write(("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + m_record + "'\n").c_str());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    const std::string &Path() const { return m_path; }
    bool Ran() const { return QFile::exists(QString::fromStdString(m_record)); }
    // The arguments after the program's own name.
    std::vector<std::string> Arguments() const
    {
        QFile record(QString::fromStdString(m_record));
        std::vector<std::string> lines;
        if (!record.open(QIODevice::ReadOnly))
            return lines;
        for (const QByteArray &line : record.readAll().split('\n'))
            lines.push_back(line.toStdString());
        if (!lines.empty() && lines.back().empty())
            lines.pop_back();
        return lines;
    }

private:
    QTemporaryDir m_dir;
    std::string m_path;
    std::string m_record;
};

}  // namespace guitest
