#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace guitest {

struct FakeProgramOptions
{
    // Also keeps a copy of each argument (a file or a whole folder) as the program saw it,
    // for the callers that remove their copies as soon as the program has ended.
    bool copyArguments = false;
};

// A stand-in for an external program: a script that writes each of its arguments on a line of
// its record and exits. Tests read the record to see the argument vector the client built.
class FakeProgram
{
public:
    explicit FakeProgram(const std::string &name = "fake-tool", FakeProgramOptions options = {})
    {
        m_path = m_dir.filePath(QString::fromStdString(name)).toStdString();
        m_record = m_dir.filePath("argv.txt").toStdString();
        QFile script(QString::fromStdString(m_path));
        script.open(QIODevice::WriteOnly);
        std::string text = "#!/bin/sh\n";
        if (options.copyArguments)
            text += "i=0; for a in \"$@\"; do i=$((i+1)); cp -R \"$a\" '" + m_dir.path().toStdString() + "/copy'$i; done\n";
        // The record comes last: once it exists, the copies are complete.
        text += "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + m_record + "'\n";
        script.write(text.c_str());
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

    // With copyArguments: where the copy of the argument at `index` (from 0) is.
    std::string CopyOf(int index) const { return m_dir.filePath("copy" + QString::number(index + 1)).toStdString(); }

private:
    QTemporaryDir m_dir;
    std::string m_path;
    std::string m_record;
};

}  // namespace guitest
