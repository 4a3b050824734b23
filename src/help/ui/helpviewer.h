#pragma once

class QWidget;

/**
 * Shows the help file (App().HelpFilePath) in the help viewer, modally over
 * @p owner; when the file is not there, reports it as missing instead.
 */
void ShowHelpText(QWidget *owner);
