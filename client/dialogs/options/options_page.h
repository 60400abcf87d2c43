#pragma once

#include "client_settings.h"
#include "tvn_property_page.h"

class QComboBox;

namespace client_options {

// A page of the options sheet: edits its share of the settings through copies taken when the
// sheet is built, and writes them back in its OK (which only pages that were shown run).
class COptionsPage : public TvnPropertyPage
{
public:
    COptionsPage(const char *templateId, const QString &caption, ClientSettings &settings,
                 QWidget *parent = nullptr);

protected:
    // Every later check, selection or edit marks the sheet modified. Pages call it at the end of
    // their start-up, so showing the stored values marks nothing.
    void WatchForChanges();
    // A drop-down list of fixed items, named by its control id.
    QComboBox *NewList(int id, std::initializer_list<const char *> items);

    ClientSettings &m_settings;
};

// The position of the first item that begins with `text`, -1 when none does.
int FirstItemBeginningWith(std::initializer_list<const char *> items, const std::string &text);

}  // namespace client_options
