#pragma once

class QCoreApplication;
class QString;

// Qt's own translations of its dialogs' standard buttons, for the user's language.
void installQtTranslations(QCoreApplication& app);

// The caption of the yes/no questions. Qt's catalogue has no such word, so its Czech form is ours.
QString confirmCaption();
