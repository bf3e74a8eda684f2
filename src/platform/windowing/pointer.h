// The pointer's state as the window system has it now, ahead of the events Qt has yet to
// deliver.
#pragma once

namespace platform {

bool primary_button_held();

}  // namespace platform
