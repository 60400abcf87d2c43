#pragma once

#include <QRect>
#include <QWidget>

#include <vector>

#include "plxcore.h"

namespace plxmgui {

class FileDocument;
class TextPane;

// The strip between two panels that joins each change's block on the left to its block on the
// right; a click on a block offers the change's commands, a left click runs the default one.
class Gutter : public QWidget {
 public:
  Gutter(QWidget* parent, FileDocument& document, TextPane& left, TextPane& right);

  // What a click at `point` would act on: the clicked side's document and mark word, the other
  // side's document, and the change's begin mark; found is false off every block.
  struct Hit {
    bool found = false;
    int ndx = 0;
    int ndxOther = 0;
    std::uint32_t markWord = 0;
    apr_int64_t beginMark = 0;
  };
  Hit HitAt(const QPoint& point) const;
  // Runs what a left click at `point` runs.
  void ClickAt(const QPoint& point);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  struct Block {
    QRect left;
    QRect right;
    std::uint32_t leftWord;
    std::uint32_t rightWord;
    apr_int64_t beginMark;
  };
  // The blocks of the changes in view, in gutter coordinates.
  std::vector<Block> Blocks() const;
  QRect BlockOf(const TextPane& pane, apr_int64_t firstLine, apr_int64_t lastLine,
                std::uint32_t markWord, int left, int right) const;

  FileDocument& document_;
  TextPane& left_;
  TextPane& right_;
};

}  // namespace plxmgui
