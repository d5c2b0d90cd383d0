#pragma once

namespace catalog {

// Fills the table of reports with the reports of every subsystem; the main window and kelmaro-cli call it
// once at start. Calling it again does nothing.
void registerReports();

} // namespace catalog
