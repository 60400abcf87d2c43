#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Three files that merge without a conflict, in a private folder: "modified" changes the second
// line of "original", "latest" the fifth. Fixtures take it as a base for Path and Write.
class MergeFiles {
 protected:
  MergeFiles() {
    Write("original", "a\nb\nc\nd\ne\n");
    Write("modified", "a\nB\nc\nd\ne\n");
    Write("latest", "a\nb\nc\nd\nE\n");
  }

  bool FilesReady() const { return dir_.isValid(); }
  QString Path(const char* name) const { return dir_.filePath(name); }
  void Write(const char* name, const QByteArray& bytes) const {
    QFile file(Path(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name;
    file.write(bytes);
  }

  QTemporaryDir dir_;
};
