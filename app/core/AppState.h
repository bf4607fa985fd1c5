#pragma once
// Shared state owned by the application shell: global defaults, capacities, body and
// name tables, settings values, folder paths and the message list, grouped by lifetime.
//
// owner: app. Each struct is one inline variable with default member initializers and
// the program's own field names.
#include <QString>
#include <QStringList>

#include <array>

namespace app {

}  // namespace app
