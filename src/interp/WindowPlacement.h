#pragma once
// What the interpretation windows that remember their place share: the place applied in
// their load under the shared loading flag, stored at each layout pass (not while
// minimized or loading), deactivation as a layout pass, and closing as an unload that
// gives the focus back to the main window.
#include "forms/Forms.h"

#include <QString>
#include <cstdint>

class QEvent;
class QWidget;

namespace interp {

// Places the window from its four settings values (prefix + Top, Left, Height, Width,
// twips), with the loading flag raised meanwhile: Form_Is_Loading, or the one given (the
// report windows use Text_Window_Resizing). A height still at its default (a few lines)
// opens tall enough to read a page, down to the bottom of the screen's work area.
void applyWindowPlace(QWidget* window, const QString& prefix);
void applyWindowPlace(QWidget* window, const QString& prefix, std::int16_t& loadingFlag);
// Stores the window's place into its settings values, unless it is minimized or a load is
// placing a window (the loading flag is raised).
void storeWindowPlaceUnlessLoading(const QWidget* window, const QString& prefix);
void storeWindowPlaceUnlessLoading(const QWidget* window, const QString& prefix, std::int16_t loadingFlag);
// True for the event by which the window loses activation (its deactivation).
bool isDeactivation(const QWidget* window, const QEvent* event);
void giveFocusToMainWindow();

// A user's close: releases the window's instance and gives the focus to the main window.
template <class W> void unloadAndFocusMain()
{
    forms::unloadForm<W>();
    giveFocusToMainWindow();
}

} // namespace interp
