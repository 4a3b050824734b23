#pragma once

/** Tells the user that a command's work is not there yet (information icon). */
void ShowNotAvailableYet();
