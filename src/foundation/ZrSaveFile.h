#pragma once

#include <QString>

class QByteArray;
class QFileDevice;
class QSaveFile;

/// Writes every byte, offering the rest again after a short write: a
/// device that takes part of a write reports no error, and the cause (a
/// full disk, a file size limit) comes with the write it refuses. False
/// when not every byte was written; the file's errorString() then names
/// the cause.
bool writeWholly(QFileDevice &file, const QByteArray &bytes);

/// Commits a save file only when every byte written reached the file:
/// QSaveFile::commit overlooks a failing final flush (a full disk, a file
/// size limit) and would put a short file in place of the old one. On
/// failure the old file stays untouched and failure, when given, receives
/// the cause as the system reported it (`writeFailureText`).
bool commitSaveFile(QSaveFile &file, QString *failure = nullptr);

/// Writes every byte (`writeWholly`) and commits (`commitSaveFile`); on a
/// failed write the save file is cancelled and failure, when given,
/// receives the cause (`writeFailureText`).
bool commitSaveFileBytes(QSaveFile &file, const QByteArray &bytes, QString *failure = nullptr);

/// Why a write of the file failed, as its device reported it ("No space
/// left on device"), or a plain statement when the device gave no cause.
QString writeFailureText(const QFileDevice &file);
