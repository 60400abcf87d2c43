// Every page of the options sheet, with the default settings.
#include <QTabWidget>

#include <memory>

#include "client_settings.h"
#include "gallery_shot.h"
#include "options_dlg.h"
#include "platform/app_data_folder.h"
#include "platform/protected_data.h"
#include "platform/settings_store.h"

namespace {

// The sheet edits these settings for as long as the picture is taken.
struct GallerySettings
{
    platform::SettingsStore store;
    platform::ProtectedData protection{platform::ProductDataFolder() + "/keys"};
    ClientSettings settings{store, protection};
    GallerySettings() { settings.LoadSettings(); }
};

std::unique_ptr<QWidget> Page(int index)
{
    static GallerySettings shared;
    client_options::OptionsContext context;
    context.serverAllowsCompression = true;
    auto sheet = std::make_unique<client_options::COptionsDlg>(shared.settings, context);
    sheet->Tabs()->setCurrentIndex(index);
    return sheet;
}

const char *const kShotNames[] = {"options-159-general", "options-160-view", "options-161-file",
                                  "options-168-proxy", "options-172-programs",
                                  "options-173-file-types", "options-176-command-dialogs"};

struct Registrations
{
    Registrations()
    {
        for (int i = 0; i < 7; ++i)
            gallery::Shots().push_back({kShotNames[i], [i] { return Page(i); }});
    }
} registrations;

}  // namespace
