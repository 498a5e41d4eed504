#pragma once

#include <QString>

/// One line of the version server's reply.
struct ZrVersionRecord
{
    /// Field 1; notVersionLine when the line is not a version line.
    qint32 status = notVersionLine;
    QString name;
    qint32 major = 0;
    qint32 minor = 0;
    QString downloadUrl;
    QString whatsNewUrl;

    static constexpr qint32 notVersionLine = 12;
    /// The status of a line that announces a version.
    static constexpr qint32 versionAvailable = 0;
};

/// The program's own version.
inline constexpr int zrProgramMajorVersion = 5;
inline constexpr int zrProgramMinorVersion = 9;

/// Reads "VER;status;name;major;minor;download;whatsNew;..." (at least eight
/// fields, empty ones kept). False, with status notVersionLine, for any
/// other line or when status, major or minor is not a number.
bool parseVersionLine(const QString &line, ZrVersionRecord &record);
