#include "dialog_data_host.h"

void DialogDataHost::LoadData()
{
    DataExchange exchange(m_root, DataExchange::Direction::ToControls);
    DoDataExchange(exchange);
}

bool DialogDataHost::SaveData()
{
    DataExchange exchange(m_root, DataExchange::Direction::FromControls);
    DoDataExchange(exchange);
    return !exchange.Failed();
}

void DialogDataHost::InitializeOnce()
{
    if (m_initialized)
        return;
    // Set first: start-up code may show a message box, whose show events must not start it again.
    m_initialized = true;
    LoadData();
    OnInitDialog();
}
