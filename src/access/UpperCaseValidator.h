#pragma once
// Makes an edit upper-case whatever is typed or pasted into it.
#include <QValidator>

namespace kelvane {

class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

} // namespace kelvane
