#pragma once
// The file transfers the report windows offer: fetching files or a whole folder from the site and
// publishing files to it, each behind its password and a confirmation, shown in the transfer
// window. Lists are the transfer lists of FtpPaths.h; local paths are under the program folder,
// remote ones under the program's folder on the site.

#include <QString>

// "İnternetten Güncelleme Şifreniz". True when every file came (or the user said no), false when
// the site could not be reached or a file did not come.
bool DownloadFiles(const QString& list, const QString& defaultFolder);
// "İnternete Yükleme Şifreniz", or the system password while that one is empty. True when every
// file went (or the user said no).
bool UploadFiles(const QString& list, const QString& defaultFolder);
// "İnternetten Güncelleme Şifreniz". The remote folder and every folder in it, into the local one.
bool DownloadFolder(const QString& remoteFolder, const QString& localFolder);
// The upload access code of the installation, asked in an input box titled "Korda". A code that
// is not set opens nothing and says which setting to fill.
bool AskUploadCode();
