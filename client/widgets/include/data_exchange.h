#pragma once

#include <initializer_list>
#include <string>

class QWidget;

// Moves a dialog's members into its controls or back, control by control. The first failed
// check shows its message, puts the focus on the offending control and stops the exchange, so a
// dialog stays open on the first thing the user has to correct.
class DataExchange
{
public:
    enum class Direction { ToControls, FromControls };

    struct IntRange
    {
        int min;
        int max;
    };

    DataExchange(QWidget &root, Direction direction);

    bool Saving() const { return m_direction == Direction::FromControls; }
    bool Failed() const { return m_failed; }

    // Line edits, multi-line edits, labels and combo boxes (an editable combo's edit text; a
    // drop-down list selects the item with exactly this text).
    void Text(int id, std::string &value);
    void Check(int id, bool &value);
    // The selected item's position in a combo box, -1 for none.
    void ComboIndex(int id, int &index);
    // The position in `ids` of the checked radio button, -1 for none.
    void Radio(std::initializer_list<int> ids, int &value);
    // A whole number in a line edit, refused outside the range with the standard range message.
    void Int(int id, int &value, IntRange range);

    // Shows `message`, focuses control `id` and fails the exchange.
    void Fail(int id, const std::string &message);

private:
    template <class Control>
    Control *Find(int id) const;

    QWidget &m_root;
    Direction m_direction;
    bool m_failed = false;
};

// The standard messages of the integer checks.
extern const char kEnterIntegerMessage[];
std::string IntRangeMessage(DataExchange::IntRange range);
