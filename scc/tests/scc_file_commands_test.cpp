// The plug-in's file commands in process against tvnserver: what each sends, what lands in the
// working folder, and how the replies are followed up.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/file_attributes.h"
#include "scc_app.h"
#include "scc_progress_dlg.h"
#include "scc_provider.h"
#include "scc_session.h"
#include "scc_test_support.h"
#include "scripted_prompts.h"
#include "test_server.h"
#include "tree_paths.h"
#include "wire_test_client.h"

namespace {

namespace fs = std::filesystem;
using scctest::ReadFile;
using scc::kOk;
using scc::kOperationCancelled;
using scc::kOptionKeepCheckedOut;

// An edit of the working copy, dated an hour back so that it differs from the fetch's time
// whatever the clock's resolution.
void WriteFile(const std::string& path, const std::string& bytes) {
  platform::SetReadOnly(path, false);
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  platform::SetLastWriteTime(path, std::time(nullptr) - 3600);
}

int Press(QDialog& dialog, const char* id) {
  auto* button = dialog.findChild<QPushButton*>(id);
  EXPECT_NE(button, nullptr) << "no button " << id;
  if (!button) return ui::IdCancel;
  button->click();
  return dialog.result();
}

// The requests the server logged, one line each.
std::vector<std::string> RequestLines(const tvntest::TestServer& server) {
  std::vector<std::string> lines;
  std::istringstream in(ReadFile(server.Folder() + "/requests.jsonl"));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string CodeOf(const std::string& line) {
  const size_t at = line.find("\"code\":") + 7;
  return line.substr(at, line.find(',', at) - at);
}

class SccFileCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("scc_files_" + std::to_string(getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    scctest::UsePrivateSettings(folder_.string());
    docs_ = (folder_ / "Docs").string();
    fs::create_directories(docs_);
  }
  void TearDown() override {
    if (app_) CloseProject(*app_, context_);
    app_.reset();
    fs::remove_all(folder_);
  }

  // A new plug-in application with $/Docs open at docs_, the settings given by `configure`.
  void Open(const tvntest::TestServer& server,
            const std::function<void(scc::CSccApp&)>& configure = {}) {
    scctest::RememberLogin(server);
    app_ = std::make_unique<scc::CSccApp>();
    app_->settings.promptForModifiedLocalFiles = false;
    app_->settings.makeFilesReadOnly = true;
    app_->settings.useCompression = false;
    if (configure) configure(*app_);
    scc::OpenProjectArgs args{"alice", "$/Docs", docs_, scctest::AuxPathOf(server), nullptr, 0};
    ASSERT_EQ(scc::OpenProject(*app_, context_, args), kOk);
    app_->auxPath = scctest::AuxPathOf(server);
  }
  // Ends the application and empties the working folder, for the next case of a table.
  void CloseAndClear() {
    CloseProject(*app_, context_);
    app_.reset();
    fs::remove_all(docs_);
    fs::create_directories(docs_);
  }
  scc::CSccSession& Session() { return app_->Session(); }
  std::string Docs(const std::string& name) const { return docs_ + "/" + name; }

  // Request codes logged since `mark` lines.
  static std::vector<std::string> CodesSince(const tvntest::TestServer& server, size_t mark) {
    std::vector<std::string> codes;
    const auto lines = RequestLines(server);
    for (size_t i = mark; i < lines.size(); ++i) codes.push_back(CodeOf(lines[i]));
    return codes;
  }

  fs::path folder_;
  std::string docs_;
  std::unique_ptr<scc::CSccApp> app_;
  scc::CSccContext context_;
};

TEST_F(SccFileCommandsTest, CheckOutFetchesOnlyWhatTheWorkingCopyAndTheChoiceAllow) {
  enum Local { kNone, kCurrent, kChanged };
  enum Dialog { kNoDialog, kDialogOverwrite, kDialogCancel };
  struct Case {
    const char* what;
    Local local;
    bool prompt;
    const char* choice;  // "Handle Modified Local Files"
    Dialog dialog;
    SccResult result;
    std::vector<std::string> codes;
    bool serverCopy;  // the working copy ends as the server's
  } cases[] = {
      {"current copy", kCurrent, false, "尝试自动合并", kNoDialog, kOk, {"106"}, true},
      {"no copy", kNone, false, "尝试自动合并", kNoDialog, kOk, {"105", "106"}, true},
      {"changed, keep", kChanged, false, "不覆盖，稍后合并", kNoDialog, kOk, {"106"}, false},
      // The graphical client writes the same choice with an ASCII comma.
      {"changed, keep (client's text)", kChanged, false, "不覆盖, 稍后合并", kNoDialog, kOk,
       {"106"}, false},
      {"changed, overwrite", kChanged, false, "Overwrite", kNoDialog, kOk, {"105", "106"}, true},
      {"changed, asked, overwrite", kChanged, true, "不覆盖，稍后合并", kDialogOverwrite, kOk,
       {"105", "106"}, true},
      {"changed, asked, cancelled", kChanged, true, "Overwrite", kDialogCancel,
       kOperationCancelled, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tvntest::TestServer server;
    tvntest::ScriptedPrompts prompts;
    Open(server, [&](scc::CSccApp& app) {
      app.settings.promptForModifiedLocalFiles = c.prompt;
      app.settings.handleModifiedLocalFiles = c.choice;
    });
    const std::string guide = Docs("guide.txt");
    if (c.local != kNone) {
      ASSERT_EQ(Session().GetFiles(&context_, {guide}), kOk);
    }
    if (c.local == kChanged) WriteFile(guide, "mine\r\n");
    if (c.dialog != kNoDialog)
      prompts.ExpectDialog("189", [&](QDialog& dialog) {
        if (c.dialog == kDialogCancel) return Press(dialog, "2");
        dialog.findChild<QAbstractButton*>("1170")->click();
        return Press(dialog, "1");
      });
    const size_t mark = RequestLines(server).size();
    EXPECT_EQ(Session().CheckoutFiles(&context_, {guide}), c.result);
    EXPECT_EQ(CodesSince(server, mark), c.codes);
    EXPECT_EQ(ReadFile(guide) == "How to start\r\n\r\nRun the server.\r\n", c.serverCopy);
    EXPECT_TRUE(prompts.Done());
    CloseAndClear();
  }
}

TEST_F(SccFileCommandsTest, CheckInKeepsCheckedOutAndSendsTheBugBatchAfterTheLastFile) {
  tvntest::TestServer server;
  tvntest::ScriptedPrompts prompts;
  Open(server);
  const std::string guide = Docs("guide.txt");
  const std::string license = Docs("license.txt");
  ASSERT_EQ(Session().CheckoutFiles(&context_, {guide, license}), kOk);
  WriteFile(guide, "guide 2\r\n");
  WriteFile(license, "license 2\r\n");
  scc::BugUpdateRecord record;
  record.bugIds = "1,2";
  record.commentMarker = "Bug Comment";
  record.resolve = true;
  Session().PendingBugUpdate() = record;
  const size_t mark = RequestLines(server).size();
  ASSERT_EQ(Session().CheckinFiles(&context_, {guide, license}, "two\nlines",
                                   kOptionKeepCheckedOut),
            kOk);
  const auto lines = RequestLines(server);
  ASSERT_EQ(CodesSince(server, mark), (std::vector<std::string>{"110", "110", "132"}));
  for (size_t i = mark; i < mark + 2; ++i) {
    EXPECT_NE(lines[i].find("[\"Keep-Checked-Out\",\"yes\"]"), std::string::npos) << lines[i];
    EXPECT_NE(lines[i].find("[\"Log\",\"twolines\"]"), std::string::npos) << lines[i];
  }
  const std::string& update = lines[mark + 2];
  EXPECT_NE(update.find("[\"Bug-IDs\",\"1,2\"]"), std::string::npos) << update;
  EXPECT_NE(update.find("[\"Resolve-Bugs\",\"yes\"]"), std::string::npos) << update;
  EXPECT_NE(update.find("[\"Num-Files\",\"2\"]"), std::string::npos) << update;
  EXPECT_NE(update.find("[\"Log\",\"twolines\"]"), std::string::npos) << update;
  const std::string body = "$/Docs/guide.txt\r\n2\r\n$/Docs/license.txt\r\n2\r\n";
  EXPECT_NE(update.find("\"body_bytes\":" + std::to_string(body.size())), std::string::npos)
      << update;
  EXPECT_FALSE(Session().PendingBugUpdate().has_value());

  // Still checked out here: the working copy stays writable and the next check-in needs no
  // check-out, and carries no bug batch.
  EXPECT_FALSE(platform::IsReadOnly(guide));
  const size_t again = RequestLines(server).size();
  ASSERT_EQ(Session().CheckinFiles(&context_, {guide}, "", 0), kOk);
  EXPECT_EQ(CodesSince(server, again), std::vector<std::string>{"110"});
  EXPECT_NE(RequestLines(server).back().find("[\"Keep-Checked-Out\",\"no\"]"), std::string::npos);
  EXPECT_TRUE(platform::IsReadOnly(guide));
}

TEST_F(SccFileCommandsTest, RefusedMergeIsResentOnceWithTheRefusedRequestsChoices) {
  tvntest::TestServer server({}, {{110,
                                   "ANSWER always\n"
                                   "REPLY 419\n"
                                   "Project:$/Docs\n"
                                   "File:guide.txt\n"
                                   "Version:1\n"
                                   "\n"}});
  tvntest::ScriptedPrompts prompts;
  Open(server);
  const std::string guide = Docs("guide.txt");
  ASSERT_EQ(Session().CheckoutFiles(&context_, {guide}), kOk);
  WriteFile(guide, "mine\r\n");
  prompts.ExpectMessage(
      "文件签入失败: $/Docs/guide.txt.\n\n服务器无法自动合并有歧义的文件.\n\n警告: "
      "再次执行签入这个文件将会覆盖服务器中该文件的最近版本，不管是否存在歧义。");
  const size_t mark = RequestLines(server).size();
  ASSERT_EQ(Session().CheckinFiles(&context_, {guide}, "why", kOptionKeepCheckedOut),
            kOk);
  const auto lines = RequestLines(server);
  ASSERT_EQ(CodesSince(server, mark), (std::vector<std::string>{"110", "110"}));
  EXPECT_NE(lines.back().find("[\"Log\",\"why\"]"), std::string::npos) << lines.back();
  EXPECT_NE(lines.back().find("[\"Keep-Checked-Out\",\"yes\"]"), std::string::npos);
  EXPECT_NE(lines.back().find("\"body_bytes\":6"), std::string::npos) << lines.back();
  EXPECT_TRUE(prompts.Done());

  // A new check-in may resend again.
  prompts.ExpectMessage([](const std::string& text, unsigned) {
    EXPECT_EQ(text.rfind("文件签入失败: ", 0), 0u) << text;
    return ui::IdOk;
  });
  const size_t second = RequestLines(server).size();
  ASSERT_EQ(Session().CheckinFiles(&context_, {guide}, "", 0), kOk);
  EXPECT_EQ(CodesSince(server, second).size(), 2u);
}

TEST_F(SccFileCommandsTest, GetMergesAChangedWorkingCopyOrListsItForALaterMerge) {
  struct Case {
    const char* what;
    const char* mine;
    const char* latest;
    const char* result;  // the working copy afterwards
    bool listed;
  } cases[] = {
      {"other lines", "How to start\r\n\r\nRun the server.\r\nMine.\r\n",
       "How to begin\r\n\r\nRun the server.\r\n",
       "How to begin\r\n\r\nRun the server.\r\nMine.\r\n", false},
      {"same line", "How to stop\r\n\r\nRun the server.\r\n",
       "How to begin\r\n\r\nRun the server.\r\n", "How to stop\r\n\r\nRun the server.\r\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string latest = c.latest;
    // The server's newer version: the first get of the file answers with it; the merge's own
    // request for the baseline reaches the database.
    tvntest::TestServer server({}, {{105, "ANSWER once\nREPLY 203 " + std::to_string(latest.size()) +
                                              "\nProject:$/Docs\nFile:guide.txt\nVersion:2\n"
                                              "Date:12/01/2026 10:00\n\n" +
                                              latest + "\n"}});
    tvntest::ScriptedPrompts prompts;
    Open(server, [](scc::CSccApp& app) { app.settings.handleModifiedLocalFiles = "尝试自动合并"; });
    ASSERT_EQ(Session().GetFolders(&context_, {docs_}, 0), kOk);
    const std::string guide = Docs("guide.txt");
    ASSERT_EQ(ReadFile(guide), "How to start\r\n\r\nRun the server.\r\n");
    WriteFile(guide, c.mine);
    ASSERT_EQ(Session().GetFiles(&context_, {guide}), kOk);
    EXPECT_EQ(ReadFile(guide), c.result);
    EXPECT_EQ(Session().FilesNeedingMerge(),
              c.listed ? std::vector<std::string>{"$/Docs/guide.txt"} : std::vector<std::string>{});
    const tvn::ProjectNode* node = tvn::FindProjectNode(Session().Tree(), "$/Docs");
    const tvn::FileEntry* entry = node ? node->FindFile("guide.txt") : nullptr;
    ASSERT_NE(entry, nullptr);
    // Merged, the working copy is the new version; listed, it is still the old one.
    EXPECT_EQ(entry->localVersion, c.listed ? 1 : 2);
    Session().FilesNeedingMerge().clear();
    CloseAndClear();
  }
}

TEST_F(SccFileCommandsTest, ProgressBoxShowsTheCommandWhileItRunsInPopupMode) {
  tvntest::TestServer server;
  tvntest::ScriptedPrompts prompts;
  Open(server, [](scc::CSccApp& app) { app.outputStatusMessages = scc::kStatusInPopups; });
  auto progressBox = [] () -> QWidget* {
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (widget->objectName() == scc::CSccProgressDlg::kTemplateId && widget->isVisible())
        return widget;
    return nullptr;
  };
  // The server refuses the removal of a file it does not have; the error box comes while the
  // command still runs.
  prompts.ExpectMessage([&](const std::string& text, unsigned) {
    EXPECT_EQ(text, "没有这个文件或项目: $/Docs/none.txt");
    QWidget* box = progressBox();
    EXPECT_NE(box, nullptr);
    if (box) {
      EXPECT_TRUE(box->windowFlags() & Qt::FramelessWindowHint);
      auto* line = box->findChild<QLabel*>("1005");
      EXPECT_NE(line, nullptr);
      if (line) {
        EXPECT_EQ(line->text().toStdString(), "Telvane\n\n从项目中移除文件...");
      }
    }
    return ui::IdOk;
  });
  EXPECT_EQ(Session().RemoveFiles(&context_, {Docs("none.txt")}), kOk);
  EXPECT_TRUE(prompts.Done());
  EXPECT_EQ(progressBox(), nullptr);
}

TEST_F(SccFileCommandsTest, ErrorRepliesShowThePlugInsTexts) {
  struct Case {
    const char* reply;  // the scripted answer to the check-out
    const char* text;
    bool closes;  // the session is left disconnected
  } cases[] = {
      {"REPLY 402\n\n", "文件未锁定: $/Docs/guide.txt", false},
      {"REPLY 409\n\n", "文件或项目已存在: $/Docs/guide.txt", false},
      {"REPLY 410\n\n", "无法锁定文件: $/Docs/guide.txt", false},
      {"REPLY 421\n\n", "无权操作: $/Docs/guide.txt", false},
      {"REPLY 422\n\n", "文件已被钉住: $/Docs/guide.txt", false},
      {"REPLY 400 6\n\nno way\n", "no way", false},
      {"REPLY 400\n\n", "操作失败 - $/Docs/guide.txt", false},
      {"REPLY 425\n\n", "服务器无法与缺陷追踪系统通信。", false},
      {"REPLY 420\n\n", "服务器无法连接到数据库.\n\n请检查服务器端是否正确安装了数据库.", true},
      {"REPLY 411\n\n", "未被授权访问这个服务器", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    tvntest::TestServer server({}, {{106, std::string("ANSWER once\n") + c.reply}});
    tvntest::ScriptedPrompts prompts;
    Open(server, [](scc::CSccApp& app) { app.settings.dontReplaceLocalCopy = true; });
    prompts.ExpectMessage(c.text);
    if (c.closes) prompts.ExpectMessage(scc::kDisconnectedText);
    EXPECT_EQ(Session().CheckoutFiles(&context_, {Docs("guide.txt")}), kOk);
    // The next command finds out whether the session went on.
    EXPECT_EQ(Session().CheckoutFiles(&context_, {Docs("guide.txt")}),
              c.closes ? scc::kAccessFailure : kOk);
    EXPECT_TRUE(prompts.Done());
    CloseAndClear();
  }
}

TEST_F(SccFileCommandsTest, BugTrackingLoginIsAskedAndTheRequestSentAgainWithIt) {
  tvntest::TestServer server({}, {{106, "ANSWER once\nREPLY 423\n\n"}});
  tvntest::ScriptedPrompts prompts;
  Open(server, [](scc::CSccApp& app) { app.settings.dontReplaceLocalCopy = true; });
  prompts.ExpectDialog("199", [](QDialog& dialog) {
    dialog.findChild<QLineEdit*>("1226")->setText("alice-bugs");
    dialog.findChild<QLineEdit*>("1227")->setText("secret");
    return Press(dialog, "1");
  });
  const size_t mark = RequestLines(server).size();
  EXPECT_EQ(Session().CheckoutFiles(&context_, {Docs("guide.txt")}), kOk);
  EXPECT_TRUE(prompts.Done());
  const auto lines = RequestLines(server);
  ASSERT_EQ(CodesSince(server, mark), (std::vector<std::string>{"106", "106"}));
  EXPECT_NE(lines.back().find("[\"Bug-Tracking-Username\",\"alice-bugs\"]"), std::string::npos)
      << lines.back();
  EXPECT_NE(lines.back().find("[\"Bug-Tracking-Password\",null]"), std::string::npos)
      << lines.back();
  // The resent check-out went through: the file is checked out here.
  const tvn::ProjectNode* node = tvn::FindProjectNode(Session().Tree(), "$/Docs");
  EXPECT_EQ(tvn::GetFileCheckoutState(node, "guide.txt", "alice", "$/Docs"), 2);
}

TEST_F(SccFileCommandsTest, GetListsFirstForManyFilesAndAsksForInformationOtherwise) {
  tvntest::TestServer server;
  tvntest::ScriptedPrompts prompts;
  Open(server);
  const std::string guide = Docs("guide.txt");
  const std::string license = Docs("license.txt");
  ASSERT_EQ(Session().GetFiles(&context_, {guide, license}), kOk);
  // Both current: one information request each, and nothing to fetch.
  size_t mark = RequestLines(server).size();
  ASSERT_EQ(Session().GetFiles(&context_, {guide, license}), kOk);
  EXPECT_EQ(CodesSince(server, mark), (std::vector<std::string>{"112", "112"}));

  // Current as far as the plug-in knows, but bob checked in since: the information names the
  // new version, which is fetched.
  {
    tvntest::WireTestClient bob(server.Port());
    ASSERT_EQ(bob.Login("bob", server.Password())->code, 300);
    ASSERT_EQ(bob.Call(106, {{"Project", "$/Docs"}, {"File", "guide.txt"}})->code, 304);
    const auto done = bob.Call(
        110, {{"Project", "$/Docs"}, {"File", "guide.txt"}, {"Keep-Checked-Out", "no"}}, "bob's\r\n");
    ASSERT_TRUE(done && (done->code == 301 || done->code == 300));
  }
  mark = RequestLines(server).size();
  ASSERT_EQ(Session().GetFiles(&context_, {guide, license}), kOk);
  EXPECT_EQ(CodesSince(server, mark), (std::vector<std::string>{"112", "105", "112"}));
  EXPECT_EQ(ReadFile(guide), "bob's\r\n");

  // Four files of one project: one listing, then only the fetches that are needed; the
  // names the server does not have are refused by it.
  fs::remove(guide);
  prompts.ExpectMessage("没有这个文件或项目: $/Docs/a.txt");
  prompts.ExpectMessage("没有这个文件或项目: $/Docs/b.txt");
  mark = RequestLines(server).size();
  ASSERT_EQ(Session().GetFiles(&context_, {guide, license, Docs("a.txt"), Docs("b.txt")}), kOk);
  EXPECT_EQ(CodesSince(server, mark), (std::vector<std::string>{"102", "105", "105", "105"}));
  EXPECT_EQ(ReadFile(guide), "bob's\r\n");
  EXPECT_TRUE(prompts.Done());
}

TEST_F(SccFileCommandsTest, ServerNamesNeverWriteOutsideTheWorkingFolder) {
  struct Case {
    const char* project;
    const char* file;
  } cases[] = {
      {"$/Docs/..", "evil.txt"},
      {"$/Docs/sub/../..", "evil.txt"},
      {"$/Docs", "../evil.txt"},
      {"$/Docs", ".."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.project) + " " + c.file);
    tvntest::TestServer server({}, {{105, std::string("ANSWER once\nREPLY 203 5\nProject:") +
                                              c.project + "\nFile:" + c.file +
                                              "\nVersion:1\n\nevil\n"}});
    tvntest::ScriptedPrompts prompts;
    Open(server);
    // Refused with a message naming the file.
    prompts.ExpectMessage([&](const std::string& text, unsigned) {
      EXPECT_NE(text.find(c.file), std::string::npos) << text;
      return ui::IdOk;
    });
    EXPECT_EQ(Session().GetFiles(&context_, {Docs("guide.txt")}), kOk);
    EXPECT_TRUE(prompts.Done());
    for (const auto& entry : fs::recursive_directory_iterator(folder_))
      EXPECT_NE(entry.path().filename(), "evil.txt") << entry.path();
    EXPECT_FALSE(fs::exists(folder_.parent_path() / "evil.txt"));
    CloseAndClear();
  }
}

TEST_F(SccFileCommandsTest, ClosingAProjectKeepsTheConnectionWhileAnotherIsOpen) {
  tvntest::TestServer server;
  tvntest::ScriptedPrompts prompts;
  Open(server);
  // A context that never opened a project closes: the open one keeps the session.
  scc::CSccContext idle;
  EXPECT_EQ(CloseProject(*app_, idle), kOk);
  EXPECT_TRUE(Session().IsConnected());
  EXPECT_EQ(CloseProject(*app_, context_), kOk);
  EXPECT_FALSE(Session().IsConnected());
}

}  // namespace
