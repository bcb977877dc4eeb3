#pragma once
// The entries of the entry forms' code boxes, read from the data module's lookup tables:
// code + ";" + description + ";", both trimmed (";;" for a row without code).
#include <vector>

namespace ui {
class CodeComboBox;
}

// The boxes a form fills, by what they offer. A dog's own hair box offers every hair
// kind; a parent's only the kinds with HAARID below 4.
struct TCodeBoxes {
    std::vector<ui::CodeComboBox *> rassen = {};
    std::vector<ui::CodeComboBox *> haare = {};
    std::vector<ui::CodeComboBox *> elternHaare = {};
    std::vector<ui::CodeComboBox *> laender = {};
};

void FillCodeBoxes(const TCodeBoxes &boxes);
