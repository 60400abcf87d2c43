#include "switch_controls.h"

#include <QCheckBox>

#include <algorithm>

#include "data_exchange.h"
#include "dialog_controls.h"

namespace client_options {

SwitchValues::SwitchValues(std::span<const SwitchControl> controls, const ClientSettings &settings)
{
    for (const SwitchControl &control : controls)
        m_values.push_back({&control, settings.*control.setting});
}

QCheckBox *SwitchValues::NewCheck(QWidget *parent, int id) const
{
    const auto found = std::find_if(m_values.begin(), m_values.end(),
                                    [id](const Value &v) { return v.control->id == id; });
    return widgets::NewControl<QCheckBox>(parent, id, QString::fromUtf8(found->control->text));
}

void SwitchValues::Exchange(DataExchange &exchange)
{
    for (Value &value : m_values)
        exchange.Check(value.control->id, value.on);
}

void SwitchValues::Store(ClientSettings &settings) const
{
    for (const Value &value : m_values)
        settings.*value.control->setting = value.on;
}

}  // namespace client_options
