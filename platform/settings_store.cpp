#include "platform/settings_store.h"

#include <QSettings>
#include <QStandardPaths>

#include "platform/registry_file_format.h"

namespace platform {

namespace {

const char kHiveRoot[] = "HKEY_CURRENT_USER";
const char kMachineHiveRoot[] = "HKEY_LOCAL_MACHINE";
// Where the machine-wide values live unless TVN_MACHINE_SETTINGS names another file.
const char kDefaultMachineFile[] = "/etc/xdg/Telvane/HKEY_LOCAL_MACHINE.reg";

QString Path(const char* hiveRoot, std::string_view key, std::string_view name) {
  QString path = QLatin1String(hiveRoot) + u'/' +
                 QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
  path.replace(u'\\', u'/');
  return path + u'/' + QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

QByteArray Bytes(std::string_view bytes) {
  return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

}  // namespace

std::string SettingsStore::CurrentUserFile() {
  // GenericConfigLocation honours XDG_CONFIG_HOME and falls back to ~/.config.
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString() +
         "/Telvane/" + kHiveRoot + ".reg";
}

std::string SettingsStore::LocalMachineFile() {
  const QByteArray chosen = qgetenv("TVN_MACHINE_SETTINGS");
  return chosen.isEmpty() ? std::string(kDefaultMachineFile) : chosen.toStdString();
}

SettingsStore::SettingsStore(const std::string& file, Hive hive)
    : file_(file),
      hiveRoot_(hive == Hive::LocalMachine ? kMachineHiveRoot : kHiveRoot),
      settings_(std::make_unique<QSettings>(QString::fromStdString(file), RegistryFileFormat())) {
  // Keys are passed whole; a fallback to other files or organisations would mix in values
  // that the registry does not have.
  settings_->setFallbacksEnabled(false);
}

SettingsStore::~SettingsStore() { settings_->sync(); }

std::optional<StoredValue> SettingsStore::Read(std::string_view key, std::string_view name) const {
  const QVariant value = settings_->value(Path(hiveRoot_, key, name));
  if (!value.isValid()) return std::nullopt;
  StoredValue out;
  switch (value.typeId()) {
    case QMetaType::UInt:
    case QMetaType::Int:
      out.type = ValueType::DWord;
      out.number = value.toUInt();
      break;
    case QMetaType::QByteArray:
      out.type = ValueType::Binary;
      out.bytes = value.toByteArray().toStdString();
      break;
    default:
      out.type = ValueType::String;
      out.bytes = value.toString().toStdString();
      break;
  }
  return out;
}

std::int32_t SettingsStore::ReadInteger(std::string_view key, std::string_view name,
                                        std::int32_t fallback) const {
  const auto value = Read(key, name);
  if (!value || value->type != ValueType::DWord) return fallback;
  return static_cast<std::int32_t>(value->number);
}

std::string SettingsStore::ReadString(std::string_view key, std::string_view name,
                                      std::string_view fallback) const {
  const auto value = Read(key, name);
  if (!value || value->type != ValueType::String) return std::string(fallback);
  return value->bytes;
}

void SettingsStore::WriteString(std::string_view key, std::string_view name,
                                std::string_view text) {
  settings_->setValue(Path(hiveRoot_, key, name), QString::fromUtf8(Bytes(text)));
}

void SettingsStore::WriteInteger(std::string_view key, std::string_view name,
                                 std::uint32_t number) {
  settings_->setValue(Path(hiveRoot_, key, name), QVariant::fromValue<quint32>(number));
}

void SettingsStore::WriteBinary(std::string_view key, std::string_view name,
                                std::string_view bytes) {
  settings_->setValue(Path(hiveRoot_, key, name), Bytes(bytes));
}

void SettingsStore::Delete(std::string_view key, std::string_view name) {
  settings_->remove(Path(hiveRoot_, key, name));
}

bool SettingsStore::Flush() {
  settings_->sync();
  return settings_->status() == QSettings::NoError;
}

}  // namespace platform
