// The bars around a comparison: the panels' indicator bars, the rebar of toolbar bands and the
// status bar's parts.
#include <QAction>
#include <QFontMetrics>
#include <QLabel>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <vector>

#include "plxmgui.h"
#include "plxmgui_body.h"
#include "plxmgui_commands.h"
#include "plxmgui_doc_files.h"
#include "plxmgui_file_view.h"
#include "plxmgui_main.h"
#include "plxmgui_panel_indicators.h"
#include "plxmgui_rebar.h"
#include "plxmgui_rebar_layout.h"
#include "plxmgui_status_bar.h"
#include "plxmgui_status_parts.h"
#include "plxmgui_toolbar.h"
#include "merge_files_for_test.h"
#include "panel_for_test.h"
#include "scripted_prompts.h"

namespace plxmgui {
namespace {

// The merge files in a main window of a fixed size; `createParam` is what the host passes on
// creation (a non-zero byte asks for a size grip).
class BarsTest : public ::testing::Test, protected MergeFiles {
 protected:
  void SetUp() override {
    ASSERT_TRUE(FilesReady());
    table_ = PLXMGUI_GetInterface();
    host_.resize(900, 500);
    host_.show();
  }
  void TearDown() override {
    if (window_) table_->DestroyMainWindow(window_);
    PLXMGUI_ReleaseInterface(table_);
  }
  void Create(const char* createParam) {
    ASSERT_EQ(table_->CreateMainWindow(&host_, 1, const_cast<char*>(createParam), &window_), PLXMGUI_OK);
    Window().resize(host_.size());
    Window().show();
  }

  MainWindow& Window() const { return *MainWindow::FromHandle(window_); }
  FileView& View() const {
    return *static_cast<FileDocument*>(Window().body().CurrentDocument())->View();
  }
  // The commands on panel n's indicator bar, found by its control id.
  std::vector<int> Indicators(int panel) const {
    return View().findChild<ToolBar*>(QString::number(112 + panel))->Commands();
  }
  QRect IndicatorsRect(int panel) const { return View().Indicators(panel).geometry(); }
  QRect Heading(int panel) const {
    return View().findChildren<QLabel*>(Qt::FindDirectChildrenOnly).at(panel)->geometry();
  }
  QRect PanelRect(int panel) const {
    return View().findChild<QWidget*>(QString::number(115 + panel))->geometry();
  }
  void OpenMerge(unsigned char leftReadOnly, unsigned char centreReadOnly) {
    PanelDescriptor l = PanelFor(Path("modified"), leftReadOnly),
                    c = PanelFor(Path("original"), centreReadOnly), r = PanelFor(Path("latest"));
    ASSERT_EQ(table_->OpenMerge(window_, &l, &c, &r), PLXMGUI_OK);
  }

  QWidget host_;
  const PLXMGUI_InterfaceTable* table_ = nullptr;
  PLXMGUI_HWND window_ = nullptr;
};

using Commands = std::vector<int>;

TEST_F(BarsTest, IndicatorBarsFollowEachPanelsModifiedAndReadOnlyState) {
  Create(nullptr);
  OpenMerge(1, 1);
  EXPECT_EQ(Indicators(0), Commands{kCmdReadOnlyIndicator});
  EXPECT_EQ(Indicators(1), Commands{kCmdReadOnlyIndicator});
  EXPECT_EQ(Indicators(2), Commands{});
  // A bar stands at the right end of its panel's heading row; an empty one takes no room.
  EXPECT_GT(IndicatorsRect(0).width(), 0);
  EXPECT_EQ(IndicatorsRect(0).right(), PanelRect(0).right());
  EXPECT_EQ(Heading(0).right() + 1, IndicatorsRect(0).left());
  EXPECT_EQ(Heading(2).right(), PanelRect(2).right());
  EXPECT_GE(PanelRect(0).top(), IndicatorsRect(0).bottom() + 1) << "panels start below the bars";

  // A result path makes the centre writable: its bar empties and its heading takes the row.
  const QString result = Path("result");
  ASSERT_EQ(table_->SetMergeResultPath(window_, reinterpret_cast<const char16_t*>(result.utf16())),
            PLXMGUI_OK);
  EXPECT_EQ(Indicators(1), Commands{});
  const int fullHeading = Heading(1).width();
  EXPECT_EQ(Heading(1).right(), PanelRect(1).right());

  // Every edit, undo, redo and save of the centre tells its bar.
  tvntest::ScriptedPrompts prompts;
  prompts.ExpectDialog("205", [](QDialog&) { return 1; });
  ASSERT_EQ(table_->AutoMerge(window_), PLXMGUI_OK);
  EXPECT_EQ(Indicators(1), Commands{kCmdModifiedIndicator});
  EXPECT_EQ(Heading(1).width(), fullHeading - IndicatorsRect(1).width()) << "the heading shrinks";
  EXPECT_EQ(Heading(1).right() + 1, IndicatorsRect(1).left());
  table_->RunCommand(window_, PLXMGUI_CMD_UNDO);
  EXPECT_EQ(Indicators(1), Commands{}) << "undone back to the file as loaded";
  EXPECT_EQ(Heading(1).width(), fullHeading);
  table_->RunCommand(window_, PLXMGUI_CMD_REDO);
  EXPECT_EQ(Indicators(1), Commands{kCmdModifiedIndicator});
  table_->RunCommand(window_, PLXMGUI_CMD_SAVE);
  EXPECT_EQ(Indicators(1), Commands{}) << "saved";
  EXPECT_EQ(Indicators(0), Commands{kCmdReadOnlyIndicator}) << "the other panels keep theirs";
}

TEST_F(BarsTest, AnIndicatorSaysWhatItMeansWhenClicked) {
  Create(nullptr);
  OpenMerge(1, 0);
  const QString result = Path("result");
  ASSERT_EQ(table_->SetMergeResultPath(window_, reinterpret_cast<const char16_t*>(result.utf16())),
            PLXMGUI_OK);
  tvntest::ScriptedPrompts prompts;
  prompts.ExpectDialog("205", [](QDialog&) { return 1; });
  ASSERT_EQ(table_->AutoMerge(window_), PLXMGUI_OK);
  const struct {
    int panel;
    int command;
    const char* text;
  } cases[] = {
      {0, kCmdReadOnlyIndicator, "文件只读"},
      {1, kCmdModifiedIndicator, "文件已修改"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    QAction* button = View().Indicators(c.panel).Action(c.command);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->toolTip().toStdString(), c.text) << "the tooltip names the command";
    prompts.ExpectMessage([&](const std::string& text, unsigned flags) {
      EXPECT_EQ(text, c.text);
      EXPECT_EQ(flags & ui::MbIconMask, unsigned{ui::MbIconError});
      return ui::IdOk;
    });
    button->trigger();
    EXPECT_TRUE(prompts.Done());
  }
}

TEST(StatusPartsTest, EdgesStandFromBothEndsAndNeverGoBelowZero) {
  // Borders 0/2/2 as the status window has them; a legend text 40 wide, counts 100, a grip 20.
  const StatusMetrics grip{0, 2, 2, 40, 100, 20};
  const StatusMetrics bordered{3, 2, 2, 40, 100, 0};
  const struct {
    const char* why;
    StatusMetrics metrics;
    int width;
    std::array<int, kStatusParts> edges;
    std::array<int, kStatusParts> widths;
  } cases[] = {
      {"legend parts 44 wide with gaps of 2; counts 104 wide left of the grip", grip, 800,
       {44, 90, 136, 182, 674, 780}, {44, 44, 44, 44, 490, 104}},
      {"the horizontal border before the first part and after the last", bordered, 800,
       {47, 93, 139, 185, 691, 797}, {44, 44, 44, 44, 504, 104}},
      {"narrower than the legend: spacer and counts collapse", grip, 150,
       {44, 90, 136, 182, 24, 130}, {44, 44, 44, 44, 0, 0}},
      {"no room at all: edges stop at 0", grip, 10, {44, 90, 136, 182, 0, 0}, {44, 44, 44, 44, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const std::array<int, kStatusParts> edges = StatusPartEdges(c.metrics, c.width);
    EXPECT_EQ(edges, c.edges);
    const std::array<int, kStatusParts> starts = StatusPartStarts(edges, c.metrics);
    std::array<int, kStatusParts> widths{};
    for (int part = 0; part < kStatusParts; ++part) widths[part] = std::max(0, edges[part] - starts[part]);
    EXPECT_EQ(widths, c.widths);
  }
}

TEST_F(BarsTest, TheStatusBarShowsTheLegendOfTheKindAndLaysItsPartsOutOnEveryChange) {
  Create("\x01");
  StatusBar& bar = *Window().findChild<StatusBar*>(QStringLiteral("100"));
  ASSERT_TRUE(bar.HasSizeGrip()) << "asked for by a non-zero byte";
  const auto legend = [&] {
    std::vector<std::string> texts;
    for (int part = 0; part < 4; ++part) texts.push_back(bar.LegendText(part).toStdString());
    return texts;
  };
  EXPECT_EQ(legend(), (std::vector<std::string>{"", "", "", ""})) << "nothing shown yet";
  OpenMerge(0, 0);
  EXPECT_EQ(legend(), (std::vector<std::string>{"已删除", "已改变", "插入", "冲突"}));
  EXPECT_EQ(bar.CountsText().toStdString(), " 0 增加 / 0 删除 / 2 更改 / 0 冲突 ") << "two changes, one per side";

  // The counts part ends left of the grip and is as wide as its text and borders; the legend
  // parts are equal, each wide enough for the widest text.
  const std::array<QRect, kStatusParts> parts = bar.PartRects();
  const StatusMetrics metrics = bar.Metrics();
  EXPECT_GT(metrics.gripWidth, 0);
  EXPECT_EQ(parts[kStatusCountsPart].right() + 1, bar.width() - metrics.gripWidth - metrics.horizontalBorder);
  EXPECT_EQ(parts[kStatusCountsPart].width(),
            bar.fontMetrics().horizontalAdvance(bar.CountsText()) + 2 * metrics.verticalBorder);
  for (int part = 0; part < 4; ++part) {
    EXPECT_EQ(parts[part].width(), parts[0].width());
    EXPECT_GE(parts[part].width(), bar.fontMetrics().horizontalAdvance(bar.LegendText(part)));
    if (part > 0) {
      EXPECT_EQ(parts[part].left(), parts[part - 1].right() + 1 + metrics.gap);
    }
  }

  // A folder comparison: its four colours, and its own bands only.
  PanelDescriptor l = PanelFor(dir_.path()), r = PanelFor(dir_.path());
  ASSERT_EQ(table_->OpenFolderDiff(window_, &l, &r), PLXMGUI_OK);
  EXPECT_EQ(legend(), (std::vector<std::string>{"仅左边", "差异", "仅右边", "错误"}));
  for (int band = 0; band < kBandCount; ++band)
    EXPECT_EQ(Window().rebar().BandShown(kFirstBandId + band), band == kBandFolders || band == kBandFolderFilters)
        << band;

  // Too narrow for the legend: the spacer and the counts take no width.
  Window().resize(120, 300);
  const std::array<QRect, kStatusParts> narrow = bar.PartRects();
  EXPECT_EQ(narrow[kStatusSpacerPart].width(), 0);
  EXPECT_EQ(narrow[kStatusCountsPart].width(), 0);

  bar.SetCountsText(QString(3000, QLatin1Char('x')));
  EXPECT_EQ(bar.CountsText().size(), 2047) << "the bar's limit";
}

TEST(RebarLayoutTest, BandsShareTheirRowAndWrapWhenTheyCannotFit) {
  const std::vector<RebarBandSize> bands = {{27, 160, 26}, {27, 80, 26}, {27, 60, 30}};
  const struct {
    const char* why;
    int width;
    std::vector<int> widths;
    std::vector<int> rows;
    int height;
  } cases[] = {
      {"room to spare goes to the last band", 400, {160, 80, 156}, {0, 0, 0}, 30},
      {"too narrow: the last bands give way first, to their narrowest", 250, {160, 59, 27}, {0, 0, 0}, 30},
      {"two narrowest side by side, the third on a row of its own", 60, {31, 27, 60}, {0, 0, 1}, 26 + 2 + 30},
      {"a row each, every band as wide as the rebar", 50, {50, 50, 50}, {0, 1, 2}, 26 + 2 + 26 + 2 + 30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const RebarPlacement placement = LayoutRebar(bands, c.width);
    std::vector<int> widths;
    for (const QRect& rect : placement.bands) widths.push_back(rect.width());
    EXPECT_EQ(widths, c.widths);
    EXPECT_EQ(placement.rows, c.rows);
    EXPECT_EQ(placement.height, c.height);
  }
  // A band that asks only for its narrowest leaves the room to the one before it.
  const RebarPlacement minimised = LayoutRebar({{27, 160, 26}, {27, 27, 26}}, 400);
  EXPECT_EQ(minimised.bands[0].width(), 400 - 2 - 27);
  EXPECT_EQ(minimised.bands[1].left(), 400 - 27);
}

TEST_F(BarsTest, ADoubleClickOnABandMinimisesItAndTheNextMaximisesIt) {
  Create(nullptr);
  PanelDescriptor l = PanelFor(Path("original")), r = PanelFor(Path("latest"));
  ASSERT_EQ(table_->OpenDiff(window_, &l, &r), PLXMGUI_OK);
  Rebar& rebar = *Window().findChild<Rebar*>(QStringLiteral("105"));
  const int file = kFirstBandId + kBandFile, tabs = kFirstBandId + kBandTabWidth,
            changes = kFirstBandId + kBandChanges;
  EXPECT_EQ(rebar.BandIdealWidth(file), Window().Band(kBandFile).Width() + 8);
  EXPECT_EQ(rebar.BandRect(file).width(), rebar.BandIdealWidth(file));
  EXPECT_EQ(rebar.BandRect(tabs).width(), rebar.BandIdealWidth(tabs));
  EXPECT_EQ(rebar.BandRect(changes).right() + 1, rebar.width() - 1) << "the last band fills the row";
  EXPECT_TRUE(rebar.BandRect(kFirstBandId + kBandFolders).isEmpty()) << "hidden";

  // Clicked where the band shows no button: at its left edge.
  const auto doubleClick = [&](int band) {
    const QRect rect = rebar.BandRect(band);
    QTest::mouseDClick(&rebar, Qt::LeftButton, {}, QPoint(rect.left() + 1, rect.center().y()));
  };
  doubleClick(file);
  EXPECT_EQ(rebar.BandRect(file).width(), rebar.BandMinWidth(file));
  EXPECT_EQ(rebar.BandRect(tabs).left(), rebar.BandRect(file).right() + 1 + kRebarBandBorder);
  doubleClick(file);
  EXPECT_EQ(rebar.BandRect(tabs).width(), rebar.BandMinWidth(tabs)) << "the others at their narrowest";
  EXPECT_EQ(rebar.BandRect(changes).width(), rebar.BandMinWidth(changes));
  EXPECT_EQ(rebar.BandRect(changes).right() + 1, rebar.width() - 1);
  EXPECT_GT(rebar.BandRect(file).width(), rebar.BandIdealWidth(file));
  doubleClick(file);
  EXPECT_EQ(rebar.BandRect(file).width(), rebar.BandMinWidth(file));
  EXPECT_EQ(rebar.BandRect(tabs).width(), rebar.BandIdealWidth(tabs)) << "the others take their widths back";
  EXPECT_GE(Window().body().geometry().top(), rebar.geometry().bottom() + 1) << "the body is below";
}

}  // namespace
}  // namespace plxmgui
