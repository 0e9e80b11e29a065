#pragma once
// Qt's own texts (the open and font dialogs, message-box buttons) in the user's language, from
// the translations Qt installs (Debian's qt6-translations-l10n).

#include <QTranslator>

#include <memory>

// The translator of Qt's texts for the system locale, installed in the application; none when Qt
// has no translation for it (English stays).  Destroying it takes the texts back.
std::unique_ptr<QTranslator> InstallQtTranslations();
