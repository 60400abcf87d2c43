#include "script_file_prompts.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTreeWidget>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

namespace scc {

namespace {

std::string Unescape(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) {
      ++i;
      out += text[i] == 'n' ? '\n' : text[i] == 's' ? ' ' : text[i];
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string Escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n')
      out += "\\n";
    else if (c == '\\')
      out += "\\\\";
    else
      out += c;
  }
  return out;
}

void Report(const std::string& line) {
  std::printf("prompt: %s\n", line.c_str());
  std::fflush(stdout);
}

QString Text(const std::string& bytes) { return QString::fromUtf8(bytes.data(), bytes.size()); }

QTreeWidgetItem* FindTreeItem(QTreeWidget& tree, const QString& value) {
  for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
    if ((*it)->data(0, Qt::UserRole).toString() == value || (*it)->text(0) == value) return *it;
  }
  return nullptr;
}

// Sets one control; false when the dialog has no such control or it takes no value.
bool SetControl(QWidget& dialog, const QString& id, const QString& value) {
  QWidget* control = dialog.findChild<QWidget*>(id);
  if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    edit->setText(value);
  } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
    const int index = combo->findText(value);
    if (index >= 0)
      combo->setCurrentIndex(index);
    else if (combo->isEditable())
      combo->setEditText(value);
    else
      return false;
  } else if (auto* check = qobject_cast<QCheckBox*>(control)) {
    check->setChecked(value == "1");
  } else if (auto* list = qobject_cast<QListWidget*>(control)) {
    const QList<QListWidgetItem*> found = list->findItems(value, Qt::MatchExactly);
    if (found.isEmpty()) return false;
    list->setCurrentItem(found.front());
  } else if (auto* tree = qobject_cast<QTreeWidget*>(control)) {
    QTreeWidgetItem* item = FindTreeItem(*tree, value);
    if (!item) return false;
    tree->setCurrentItem(item);
    // As a person picks it: some lists act on the click rather than on the selection.
    emit tree->itemClicked(item, 0);
  } else {
    return false;
  }
  return true;
}

bool Click(QWidget& dialog, const QString& id) {
  auto* button = dialog.findChild<QAbstractButton*>(id);
  if (!button) return false;
  button->click();
  return true;
}

// Shows the page of a property sheet whose object name (template id) is `id`; null when the
// dialog has no such page.
QWidget* ShowPage(QDialog& dialog, const QString& id) {
  for (QTabWidget* tabs : dialog.findChildren<QTabWidget*>()) {
    for (int i = 0; i < tabs->count(); ++i) {
      if (tabs->widget(i)->objectName() == id) {
        tabs->setCurrentIndex(i);
        return tabs->widget(i);
      }
    }
  }
  return nullptr;
}

}  // namespace

std::optional<std::string> ScriptFilePrompts::Next(const std::string& kind,
                                                   const std::string& shown) {
  std::lock_guard<std::mutex> guard(lock_);
  if (!read_) {
    read_ = true;
    std::ifstream in(scriptFile_);
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (!line.empty() && line[0] != '#') lines_.push_back(line);
    }
  }
  if (lines_.empty() || lines_.front().rfind(kind, 0) != 0 ||
      (lines_.front().size() > kind.size() && lines_.front()[kind.size()] != ' ')) {
    Report("unexpected " + shown + (lines_.empty() ? "" : " (script: " + lines_.front() + ")"));
    return std::nullopt;
  }
  std::string rest = lines_.front().substr(kind.size());
  lines_.pop_front();
  if (!rest.empty()) rest.erase(0, 1);
  return rest;
}

int ScriptFilePrompts::Message(const std::string& text, unsigned, const std::string&) {
  const std::string shown = "message " + Escape(text);
  auto line = Next("message", shown);
  if (!line) return ui::IdCancel;
  const size_t blank = line->find(' ');
  const std::string answer = line->substr(0, blank);
  if (blank != std::string::npos && Unescape(line->substr(blank + 1)) != text) {
    Report("unexpected " + shown + " (script: message " + *line + ")");
    return ui::IdCancel;
  }
  static const std::map<std::string, int> answers = {
      {"ok", ui::IdOk},       {"cancel", ui::IdCancel}, {"yes", ui::IdYes}, {"no", ui::IdNo},
      {"abort", ui::IdAbort}, {"retry", ui::IdRetry},   {"ignore", ui::IdIgnore}};
  const auto found = answers.find(answer);
  Report(shown + " -> " + answer);
  return found == answers.end() ? ui::IdCancel : found->second;
}

int ScriptFilePrompts::RunModal(QDialog& dialog) {
  const std::string name = dialog.objectName().toStdString();
  auto line = Next("dialog " + name, "dialog " + name);
  if (!line) return ui::IdCancel;
  // Shown first: a dialog fills its controls when it is first shown.
  dialog.show();
  QCoreApplication::processEvents();
  std::istringstream steps(*line);
  std::string step;
  bool ended = false;
  // After "page=", controls are looked for on that page of a sheet: pages share control ids.
  QWidget* scope = &dialog;
  while (!ended && steps >> step) {
    const QString text = Text(step);
    bool done;
    if (step == "ok" || step == "cancel") {
      done = Click(dialog, step == "ok" ? "1" : "2");
      ended = true;
    } else if (step.rfind("page=", 0) == 0) {
      QWidget* page = ShowPage(dialog, text.mid(5));
      done = page != nullptr;
      if (page) scope = page;
    } else if (step.rfind("click=", 0) == 0) {
      // A sheet's own buttons are not on its pages.
      done = Click(*scope, text.mid(6)) || Click(dialog, text.mid(6));
    } else {
      const int equals = text.indexOf('=');
      done = equals > 0 && SetControl(*scope, text.left(equals),
                                          Text(Unescape(step.substr(equals + 1))));
    }
    QCoreApplication::processEvents();
    if (!done) Report("dialog " + name + ": step failed: " + step.substr(0, step.find('=')));
  }
  // A dialog that refused to close (a failed check) must still end: nobody is there to close it.
  if (dialog.isVisible()) {
    Report("dialog " + name + " did not close; cancelled");
    dialog.done(ui::IdCancel);
  }
  Report("dialog " + name + " -> " + std::to_string(dialog.result()));
  return dialog.result();
}

std::optional<std::string> ScriptFilePrompts::FileName(const ui::FileNameSpec&) {
  auto line = Next("file", "file");
  if (!line || *line == "cancel") return std::nullopt;
  Report("file " + *line);
  return *line;
}

}  // namespace scc
