#pragma once
#include <QString>

namespace orv {

// A failure carried to the message box that reports it: the number the user
// reads back to us and its description.
struct AppError
{
    int number = 0;
    QString description;
};

} // namespace orv
