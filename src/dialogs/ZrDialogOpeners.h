#pragma once

/// Installs this library's property dialogs in the figure libraries'
/// opener seams (the grid and dot paper's dialog). Called once at start-up.
void registerDialogOpeners();
