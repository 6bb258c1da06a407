#pragma once

#include <QString>

class ReportWriter;

// Each sends the Opened report, then a Begun and a Read report for each step from the first on, then Finished.
void readDvdTables(const QString& root, qint32 first, ReportWriter& reports);
void readBlurayTables(const QString& root, qint32 first, ReportWriter& reports);
