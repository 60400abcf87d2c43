#pragma once

#include <QSettings>

namespace platform {

// The text form of registry export files ("Windows Registry Editor Version 5.00"), as a
// QSettings format. Map keys are registry paths with "/" between the parts and the value name
// last ("HKEY_CURRENT_USER/SOFTWARE/Telvane/Telvane/Settings/Window Left"); map values keep
// the registry type: QString for a string, quint32 for a 32-bit integer, QByteArray for binary
// data. The file is UTF-8 (the registry editor writes UTF-16; UTF-8 keeps the settings file
// readable by the text tools of this platform).
bool ReadRegistryFile(QIODevice& device, QSettings::SettingsMap& map);
bool WriteRegistryFile(QIODevice& device, const QSettings::SettingsMap& map);

// The format registered with QSettings under the file suffix "reg" (once per process).
QSettings::Format RegistryFileFormat();

}  // namespace platform
