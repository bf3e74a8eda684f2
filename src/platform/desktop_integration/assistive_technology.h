// Whether an assistive technology (a screen reader above all) is running as the program starts.
#pragma once

namespace platform {

// As the system says it; a system that cannot be asked counts as none. Call once the
// QApplication exists.
bool assistive_technology_running();

}  // namespace platform
