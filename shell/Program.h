#pragma once
// Start-up: the program's windows and report layouts, each created once, in their fixed order.

// Needs the application object. Registers the barcode font the program brings along. Form1 becomes the
// main window. An error opening a table while a window is built escapes (the program then ends with the
// fatal start-up error); errors of creation handlers are shown in the error box and start-up goes on.
void CreateForms();
