#pragma once

#include "tvn_property_sheet.h"

class ClientSettings;

namespace platform {
class SettingsStore;
}

// The graphical client's options sheet. The plug-in has a sheet whose classes carry the same
// names, so these live in their own namespace and both can be linked into one library.
namespace client_options {

// What the pages need besides the settings they edit.
struct OptionsContext
{
    bool serverAllowsCompression = false;         // the connected server's protocol is above 1.0
    platform::SettingsStore *machineSettings = nullptr;  // the default-provider switch; null: none
};

class COptionsDlg : public TvnPropertySheet
{
public:
    // Template ids of the pages, in tab order; each page's objectName.
    static constexpr const char *kPageIds[] = {"159", "160", "161", "168", "172", "173", "176"};

    COptionsDlg(ClientSettings &settings, const OptionsContext &context, QWidget *parent = nullptr);
};

// The default source-control provider that development environments read, machine-wide.
inline constexpr char kProviderKey[] = "SOFTWARE\\SourceCodeControlProvider";
inline constexpr char kProviderValueName[] = "ProviderRegKey";
inline constexpr char kThisProvider[] = "Software\\Mirefield House\\TVNsccIDE";
inline constexpr char kOtherProvider[] = "Software\\Telvane\\OtherProvider";

}  // namespace client_options
