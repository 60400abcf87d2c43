#pragma once

#include <span>
#include <vector>

#include "client_settings.h"

class DataExchange;
class QCheckBox;
class QWidget;

namespace client_options {

// A check box of an options page that edits one on/off setting.
struct SwitchControl
{
    int id;
    const char *text;
    bool ClientSettings::*setting;
};

// The page's copies of its switches: taken from the settings when the page is built, shown and
// read back through data exchange, stored into the settings by the page's OK.
class SwitchValues
{
public:
    SwitchValues(std::span<const SwitchControl> controls, const ClientSettings &settings);

    QCheckBox *NewCheck(QWidget *parent, int id) const;
    void Exchange(DataExchange &exchange);
    void Store(ClientSettings &settings) const;

private:
    struct Value
    {
        const SwitchControl *control;
        bool on;
    };
    std::vector<Value> m_values;
};

}  // namespace client_options
