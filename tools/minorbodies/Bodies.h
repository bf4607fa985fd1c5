// The bodies the generator knows: the extra bodies that ship as day files, named as the
// ephemeris folder names them, and the control bodies that the Swiss Ephemeris also covers.
#pragma once

#include "tools/minorbodies/Elements.h"

#include <string>
#include <vector>

namespace minorbodies {

struct ShippedBody {
    const char* elementName; // name in the element table
    const char* fileStem; // "]" + name for the new astrobodies, "[" + name for the asteroids
};

struct ControlBody {
    const char* elementName;
    int sweBody;
};

const std::vector<ShippedBody>& shippedBodies();
const std::vector<ControlBody>& controlBodies();

// The extra bodies for which no elements are to be had; they get no day files.
const std::vector<std::string>& bodiesWithoutElements();

const OrbitalElements* findElements(const std::vector<OrbitalElements>& rows, const std::string& name);

} // namespace minorbodies
