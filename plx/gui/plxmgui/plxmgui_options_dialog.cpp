#include "plxmgui_options_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "platform/prompts.h"
#include "plxmgui_colors.h"
#include "plxmgui_document_host.h"

namespace plxmgui {

namespace {

constexpr int kTreeId = 1000;
constexpr int kHeadingId = 1001;
constexpr int kEditLimit = 1023;
constexpr int kEditWidth = 320;
constexpr int kSwatchInset = 6;
constexpr int kHeadingPoints = 18;

QString Id(int id) { return QString::number(id); }

std::int32_t NumberOf(const OptionSetting& setting, bool defaults) {
  const GlobalProps& props = Props();
  if (const auto* key = std::get_if<GlobalPropsBoolKey>(&setting))
    return defaults ? GlobalProps::Default(*key) : props.Get(*key);
  if (const auto* key = std::get_if<GlobalPropsLongKey>(&setting))
    return defaults ? GlobalProps::Default(*key) : props.Get(*key);
  return 0;
}

QString TextOf(const OptionSetting& setting, bool defaults) {
  const auto key = std::get<GlobalPropsStringKey>(setting);
  return QString::fromStdString(defaults ? GlobalProps::Default(key) : Props().Get(key));
}

bool WriteNumber(const OptionSetting& setting, std::int32_t value) {
  if (const auto* key = std::get_if<GlobalPropsBoolKey>(&setting)) return Props().Set(*key, value != 0);
  return Props().Set(std::get<GlobalPropsLongKey>(setting), value);
}

std::int32_t ColorrefOf(const QColor& colour) {
  return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

template <typename Widget>
Widget* Control(QWidget* page, int id) {
  return page->findChild<Widget*>(Id(id));
}

bool Listed(const std::vector<int>& only, int id) {
  return only.empty() || std::find(only.begin(), only.end(), id) != only.end();
}

}  // namespace

OptionsDialog::OptionsDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("200"));
  setWindowTitle(QStringLiteral("Orrick Twinmend 选项"));
  auto* outer = new QVBoxLayout(this);
  auto* columns = new QHBoxLayout;
  outer->addLayout(columns, 1);
  tree_ = new QTreeWidget(this);
  tree_->setObjectName(Id(kTreeId));
  tree_->setHeaderHidden(true);
  tree_->setRootIsDecorated(false);
  tree_->setFixedWidth(140);
  columns->addWidget(tree_);
  auto* right = new QVBoxLayout;
  columns->addLayout(right, 1);
  heading_ = new QLabel(this);
  heading_->setObjectName(Id(kHeadingId));
  QFont headingFont(QStringLiteral("MS Shell Dlg"));
  headingFont.setPointSize(kHeadingPoints);
  headingFont.setBold(true);
  heading_->setFont(headingFont);
  right->addWidget(heading_);
  auto* line = new QFrame(this);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  right->addWidget(line);
  area_ = new QStackedWidget(this);
  right->addWidget(area_, 1);

  pages_.reserve(OptionsPages().size());
  for (const OptionsPageSpec& spec : OptionsPages()) {
    pages_.push_back({&spec, nullptr, {}});
    PageState& page = pages_.back();
    page.widget = BuildPage(page);
    area_->addWidget(page.widget);
    Load(page, false);
    auto* item = new QTreeWidgetItem(tree_, {QString::fromUtf8(spec.name)});
    item->setData(0, Qt::UserRole, spec.templateId);
  }
  connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    if (item) ShowPage(item->data(0, Qt::UserRole).toInt());
  });
  const int wanted = Props().Get(Options_Dialog_Tab);
  ShowPage(StateOf(wanted) ? wanted : pages_.front().spec->templateId);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
  buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
  connect(buttons, &QDialogButtonBox::accepted, this, &OptionsDialog::OnOk);
  connect(buttons, &QDialogButtonBox::rejected, this, [this] { done(ui::IdCancel); });
  outer->addWidget(buttons);
  tree_->setFocus();
}

QWidget* OptionsDialog::BuildPage(PageState& page) {
  auto* widget = new QWidget(area_);
  widget->setObjectName(Id(page.spec->templateId));
  auto* grid = new QGridLayout(widget);
  std::map<int, int> columnOfRow;
  QButtonGroup* radios = nullptr;
  QLabel* caption = nullptr;  // the last caption, the buddy of its row's first colour button
  for (const OptionControl& control : page.spec->controls) {
    QWidget* made = nullptr;
    switch (control.kind) {
      case OptionKind::kCheck: made = new QCheckBox(QString::fromUtf8(control.text), widget); break;
      case OptionKind::kRadio: {
        auto* radio = new QRadioButton(QString::fromUtf8(control.text), widget);
        // A page has at most one group of radios.
        if (!radios) radios = new QButtonGroup(widget);
        radios->addButton(radio);
        if (page.spec->templateId == kOptionsEncodingPage)
          connect(radio, &QRadioButton::clicked, this, [this, &page] { FollowEncodingChoice(page); });
        made = radio;
        break;
      }
      case OptionKind::kEdit: {
        auto* edit = new QLineEdit(widget);
        edit->setMaxLength(kEditLimit);
        edit->setMinimumWidth(kEditWidth);
        made = edit;
        break;
      }
      case OptionKind::kSizeList: {
        auto* list = new QComboBox(widget);
        for (int size : kOptionsTextSizes) list->addItem(QString::number(size));
        made = list;
        break;
      }
      case OptionKind::kColour: {
        auto* button = new QPushButton(widget);
        button->setFixedSize(48, 24);
        if (caption && !caption->buddy()) caption->setBuddy(button);
        const int id = control.id;
        connect(button, &QPushButton::clicked, this, [this, &page, id] { ChooseColour(page, id); });
        made = button;
        break;
      }
      case OptionKind::kLabel:
        made = caption = new QLabel(QString::fromUtf8(control.text), widget);
        break;
      case OptionKind::kRestore: {
        auto* button = new QPushButton(QString::fromUtf8(control.text), widget);
        const std::vector<int> restores = control.restores;
        connect(button, &QPushButton::clicked, this, [this, &page, restores] {
          Load(page, true, restores);
        });
        made = button;
        break;
      }
    }
    if (control.id) made->setObjectName(Id(control.id));
    int& next = columnOfRow[control.row];
    const int column = control.column >= 0 ? control.column : next;
    next = column + 1;
    // An edit takes the rest of its row.
    const int span = control.kind == OptionKind::kEdit ? -1 : 1;
    grid->addWidget(made, control.row, column, 1, span, Qt::AlignLeft);
  }
  grid->setRowStretch(grid->rowCount(), 1);
  grid->setColumnStretch(grid->columnCount(), 1);
  return widget;
}

void OptionsDialog::Load(PageState& page, bool defaults, const std::vector<int>& only) {
  for (const OptionControl& control : page.spec->controls) {
    if (!control.id || !Listed(only, control.id)) continue;
    switch (control.kind) {
      case OptionKind::kCheck:
        Control<QCheckBox>(page.widget, control.id)->setChecked(NumberOf(control.setting, defaults) != 0);
        break;
      case OptionKind::kRadio:
        Control<QRadioButton>(page.widget, control.id)
            ->setChecked(NumberOf(control.setting, defaults) == control.value);
        break;
      case OptionKind::kEdit:
        Control<QLineEdit>(page.widget, control.id)->setText(TextOf(control.setting, defaults));
        break;
      case OptionKind::kSizeList: {
        auto* list = Control<QComboBox>(page.widget, control.id);
        list->setCurrentIndex(list->findText(QString::number(NumberOf(control.setting, defaults))));
        break;
      }
      case OptionKind::kColour:
        page.colours[control.id] = NumberOf(control.setting, defaults);
        ShowSwatch(page, control.id);
        break;
      case OptionKind::kLabel:
      case OptionKind::kRestore:
        break;
    }
  }
  if (page.spec->templateId == kOptionsEncodingPage) FollowEncodingChoice(page);
}

bool OptionsDialog::Apply(PageState& page) {
  bool changed = false;
  const OptionSetting* radioSetting = nullptr;
  std::int32_t radioValue = 0;
  bool radioChosen = false;
  for (const OptionControl& control : page.spec->controls) {
    switch (control.kind) {
      case OptionKind::kCheck:
        changed |= WriteNumber(control.setting, Control<QCheckBox>(page.widget, control.id)->isChecked());
        break;
      case OptionKind::kRadio:
        // The first checked radio wins; with none checked the group's last one.
        radioSetting = &control.setting;
        if (!radioChosen) radioValue = control.value;
        radioChosen |= Control<QRadioButton>(page.widget, control.id)->isChecked();
        break;
      case OptionKind::kEdit:
        changed |= Props().Set(std::get<GlobalPropsStringKey>(control.setting),
                               Control<QLineEdit>(page.widget, control.id)->text().toStdString());
        break;
      case OptionKind::kSizeList: {
        const auto* list = Control<QComboBox>(page.widget, control.id);
        if (list->currentIndex() >= 0) changed |= WriteNumber(control.setting, list->currentText().toInt());
        break;
      }
      case OptionKind::kColour:
        changed |= WriteNumber(control.setting, page.colours.at(control.id));
        break;
      case OptionKind::kLabel:
      case OptionKind::kRestore:
        break;
    }
  }
  if (radioSetting) changed |= WriteNumber(*radioSetting, radioValue);
  return changed;
}

void OptionsDialog::ChooseColour(PageState& page, int buttonId) {
  QColorDialog chooser(ColorFromColorref(page.colours.at(buttonId)), this);
  chooser.setObjectName(QStringLiteral("colour-chooser"));
  if (ui::CurrentPrompts().RunModal(chooser) != ui::IdOk) return;
  page.colours[buttonId] = ColorrefOf(chooser.selectedColor().isValid() ? chooser.selectedColor()
                                                                         : chooser.currentColor());
  ShowSwatch(page, buttonId);
}

void OptionsDialog::ShowSwatch(PageState& page, int buttonId) {
  auto* button = Control<QPushButton>(page.widget, buttonId);
  const QSize size = button->size() - QSize(2 * kSwatchInset, 2 * kSwatchInset);
  QPixmap swatch(size.expandedTo(QSize(1, 1)));
  swatch.fill(ColorFromColorref(page.colours.at(buttonId)));
  button->setIcon(QIcon(swatch));
  button->setIconSize(swatch.size());
}

void OptionsDialog::FollowEncodingChoice(PageState& page) {
  const bool ansi = Control<QRadioButton>(page.widget, kOptionsAnsiRadio)->isChecked();
  Control<QLineEdit>(page.widget, kOptionsAnsiEdit)->setEnabled(ansi);
  Control<QLineEdit>(page.widget, kOptionsUnicodeEdit)->setEnabled(!ansi);
}

OptionsDialog::PageState* OptionsDialog::StateOf(int templateId) {
  for (PageState& page : pages_)
    if (page.spec->templateId == templateId) return &page;
  return nullptr;
}

const OptionsDialog::PageState* OptionsDialog::StateOf(int templateId) const {
  return const_cast<OptionsDialog*>(this)->StateOf(templateId);
}

QWidget* OptionsDialog::Page(int templateId) const {
  const PageState* page = StateOf(templateId);
  return page ? page->widget : nullptr;
}

void OptionsDialog::ShowPage(int templateId) {
  PageState* page = StateOf(templateId);
  if (!page) return;
  shownPage_ = templateId;
  area_->setCurrentWidget(page->widget);
  heading_->setText(QString::fromUtf8(page->spec->name));
  const int index = static_cast<int>(page - pages_.data());
  if (tree_->currentItem() != tree_->topLevelItem(index)) tree_->setCurrentItem(tree_->topLevelItem(index));
}

std::int32_t OptionsDialog::ColourOf(int templateId, int buttonId) const {
  return StateOf(templateId)->colours.at(buttonId);
}

void OptionsDialog::SetColour(int templateId, int buttonId, std::int32_t colorref) {
  PageState* page = StateOf(templateId);
  page->colours[buttonId] = colorref;
  ShowSwatch(*page, buttonId);
}

void OptionsDialog::OnOk() {
  GlobalProps& props = Props();
  props.Set(Options_Dialog_Tab, shownPage_);
  bool changed = false;
  bool coloursChanged = false;
  for (int templateId : OptionsApplyOrder()) {
    const bool pageChanged = Apply(*StateOf(templateId));
    changed |= pageChanged;
    if (pageChanged && (templateId == kOptionsFolderColoursPage || templateId == kOptionsFileColoursPage)) coloursChanged = true;
  }
  if (coloursChanged) Colors().Rebuild(props);
  done(changed ? ui::IdOk : ui::IdCancel);
}

bool ShowOptionsDialog(QWidget* owner) {
  Props().ClearChangedFlags();
  OptionsDialog dialog(owner);
  return ui::CurrentPrompts().RunModal(dialog) == ui::IdOk;
}

}  // namespace plxmgui
