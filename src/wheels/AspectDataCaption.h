#pragma once
// The caption of the information window OutputD2 while it shows planet and aspect data.
namespace wheels {

// Sets OutputD2's caption (through InfoHooks) to "Planet Data - Aspect Data (left double-click on window to
// clear data)", opening the window (hidden) first when it is not open.
void Set_Aspect_Data_Caption();

} // namespace wheels
