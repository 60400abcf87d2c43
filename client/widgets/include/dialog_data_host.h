#pragma once

#include "data_exchange.h"

class QWidget;

// What dialogs and property pages share: their members are exchanged with their controls, and
// their start-up code runs once, when the window is first shown (the controls exist and hold the
// members by then, as the start-up code expects).
class DialogDataHost
{
public:
    explicit DialogDataHost(QWidget &root) : m_root(root) {}
    virtual ~DialogDataHost() = default;

    // Members into the controls.
    void LoadData();
    // Controls into the members; false when a check failed (its message was shown).
    bool SaveData();
    bool WasInitialized() const { return m_initialized; }

protected:
    virtual void OnInitDialog() {}
    virtual void DoDataExchange(DataExchange & /*exchange*/) {}
    // Called from the first show event: loads the members, then runs OnInitDialog.
    void InitializeOnce();

private:
    QWidget &m_root;
    bool m_initialized = false;
};
