// plx_window_bench diff A B
// plx_window_bench merge MODIFIED ORIGINAL LATEST
// Opens the comparison in the tool's window offscreen, as a host does, and scrolls the current
// panel from the top to the bottom a page at a time, painting the whole window after each step.
// Prints one "name: value" per line:
//   open-ms         from the open call to the end of the first paint (load, compare, paint)
//   open-call-ms    the open call alone: load, compare and the view's construction
//   pages           pages scrolled
//   page-median-ms, page-p99-ms, page-max-ms   one page: the key, the panels brought in step,
//                   and the paint of the window
//   page-key-median-ms  of a page, the key alone: scrolling and bringing the panels in step
//   page-cpu-median-ms  the processor time of a page, all threads: on a shared machine the wall
//                   time also counts the waits for a processor, this does not
//   page-top-ms, page-bottom-ms   the median page of the first and of the last tenth of the
//                   document: a step that walks the document from its start shows as a bottom
//                   slower than the top
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QImage>
#include <QTemporaryDir>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/qt_paint_threads.h"
#include "plxmgui.h"
#include "plxmgui_body.h"
#include "plxmgui_doc_files.h"
#include "plxmgui_file_view.h"
#include "plxmgui_main.h"
#include "plxmgui_text_pane.h"

namespace {

constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 900;

int Usage() {
  std::fprintf(stderr,
               "usage: plx_window_bench diff A B\n"
               "       plx_window_bench merge MODIFIED ORIGINAL LATEST\n");
  return 2;
}

PanelDescriptor PanelFor(const char* path) {
  PanelDescriptor panel{};
  const QString text = QString::fromLocal8Bit(path);
  std::copy(text.utf16(), text.utf16() + std::min<qsizetype>(text.size(), PLXMGUI_PATH_SIZE - 1),
            panel.path);
  return panel;
}

double Ms(qint64 ns) { return static_cast<double>(ns) / 1e6; }

// The processor time of the whole process so far, all its threads.
qint64 ProcessCpuNs() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<qint64>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// The value below which the given share of the sorted times lies.
double Quantile(const std::vector<qint64>& sorted, double share) {
  if (sorted.empty()) return 0;
  const auto at = static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1));
  return Ms(sorted[at]);
}

// The median of the times from `begin` to `end` in scrolling order.
double MedianOf(std::vector<qint64>::const_iterator begin, std::vector<qint64>::const_iterator end) {
  std::vector<qint64> part(begin, end);
  std::sort(part.begin(), part.end());
  return Quantile(part, 0.5);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string mode = argv[1];
  const bool merge = mode == "merge";
  if ((mode != "diff" && !merge) || argc != (merge ? 5 : 4)) return Usage();
  // A paths's field is short: the same limit the tool's hosts meet.
  for (int i = 2; i < argc; ++i)
    if (QString::fromLocal8Bit(argv[i]).size() >= PLXMGUI_PATH_SIZE) return Usage();

  qputenv("QT_QPA_PLATFORM", "offscreen");
  // The tool's default settings, never someone's own.
  QTemporaryDir home;
  qputenv("HOME", home.path().toUtf8());
  qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
  qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
  QApplication app(argc, argv);
  platform::KeepPaintingFillsOnOneThread();  // as the tool's program does

  QWidget host;
  host.resize(kWindowWidth, kWindowHeight);
  host.show();
  const PLXMGUI_InterfaceTable* table = PLXMGUI_GetInterface();
  PLXMGUI_HWND handle = nullptr;
  if (table->CreateMainWindow(&host, 1, nullptr, &handle) != PLXMGUI_OK) {
    std::fprintf(stderr, "plx_window_bench: no main window\n");
    return 1;
  }
  auto* window = static_cast<QWidget*>(handle);
  window->resize(host.size());
  QApplication::processEvents();

  PanelDescriptor first = PanelFor(argv[2]), second = PanelFor(argv[3]);
  PanelDescriptor third = merge ? PanelFor(argv[4]) : PanelDescriptor{};
  // Every paint goes into one image of the window's size, as into a screen's back buffer.
  QImage screen(window->size(), QImage::Format_ARGB32_Premultiplied);
  const auto paint = [&] { window->render(&screen); };
  QElapsedTimer clock;
  clock.start();
  // A merge shows MODIFIED on the left, ORIGINAL in the centre and LATEST on the right.
  const int opened = merge ? table->OpenMerge(handle, &first, &second, &third)
                           : table->OpenDiff(handle, &first, &second);
  const qint64 openCallNs = clock.nsecsElapsed();
  if (opened != PLXMGUI_OK) {
    std::fprintf(stderr, "plx_window_bench: the files did not open (%d)\n", opened);
    return 1;
  }
  paint();
  const qint64 openNs = clock.nsecsElapsed();

  auto* document = static_cast<plxmgui::FileDocument*>(
      plxmgui::MainWindow::FromHandle(handle)->body().CurrentDocument());
  plxmgui::FileView* view = document ? document->View() : nullptr;
  if (!view) {
    std::fprintf(stderr, "plx_window_bench: no file view\n");
    return 1;
  }
  plxmgui::TextPane& pane = view->Pane(view->CurrentPanel());
  pane.ScrollToLine(1);
  view->BringInStep(view->CurrentPanel());
  paint();

  std::vector<qint64> pages;
  std::vector<qint64> keys;
  std::vector<qint64> cpu;
  for (;;) {
    const apr_int64_t before = pane.FirstVisibleLine();
    const qint64 cpuBefore = ProcessCpuNs();
    clock.restart();
    QKeyEvent pageDown(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
    QApplication::sendEvent(&pane, &pageDown);
    const qint64 keyNs = clock.nsecsElapsed();
    paint();
    const qint64 ns = clock.nsecsElapsed();
    if (pane.FirstVisibleLine() == before) break;
    pages.push_back(ns);
    keys.push_back(keyNs);
    cpu.push_back(ProcessCpuNs() - cpuBefore);
  }
  std::sort(keys.begin(), keys.end());
  std::sort(cpu.begin(), cpu.end());
  const auto tenth = static_cast<std::ptrdiff_t>(pages.size() / 10);
  const double top = MedianOf(pages.begin(), pages.begin() + tenth);
  const double bottom = MedianOf(pages.end() - tenth, pages.end());
  std::sort(pages.begin(), pages.end());
  std::printf("lines: %lld\n", static_cast<long long>(pane.LineCount()));
  std::printf("open-ms: %.1f\n", Ms(openNs));
  std::printf("open-call-ms: %.1f\n", Ms(openCallNs));
  std::printf("pages: %zu\n", pages.size());
  std::printf("page-median-ms: %.2f\n", Quantile(pages, 0.5));
  std::printf("page-p99-ms: %.2f\n", Quantile(pages, 0.99));
  std::printf("page-max-ms: %.2f\n", pages.empty() ? 0.0 : Ms(pages.back()));
  std::printf("page-key-median-ms: %.2f\n", Quantile(keys, 0.5));
  std::printf("page-cpu-median-ms: %.2f\n", Quantile(cpu, 0.5));
  std::printf("page-top-ms: %.2f\n", top);
  std::printf("page-bottom-ms: %.2f\n", bottom);
  table->DestroyMainWindow(handle);
  PLXMGUI_ReleaseInterface(table);
  return 0;
}
