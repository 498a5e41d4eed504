#pragma once

class QSaveFile;

/// Commits a save file only when every byte written reached the file:
/// QSaveFile::commit overlooks a failing final flush (a full disk, a file
/// size limit) and would put a short file in place of the old one. On
/// failure the old file stays untouched and the file's errorString() says why.
bool commitSaveFile(QSaveFile &file);
