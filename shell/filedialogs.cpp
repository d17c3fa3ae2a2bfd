/*
 * Asks for a file path through a modal QFileDialog unless another object is installed to answer
 * instead. FilDialoger() chooses between the two at each call, so a reference fetched before a
 * swap still names the old object. QtFilter builds filter texts, and FilterExtension reads from
 * them the suffix that the save dialog adds.
 */
#include "shell/filedialogs.h"

#include <QFileDialog>
#include <QRegularExpression>

namespace {

class tSystemDialoger : public tFilDialoger {
public:
    QString VaelgAabn(QWidget* owner, const QString& dir, const QString& filter) override
    {
        QFileDialog dlg(owner, QStringLiteral("Åbn"), dir, filter);
        dlg.setAcceptMode(QFileDialog::AcceptOpen);
        dlg.setFileMode(QFileDialog::ExistingFile);
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
            return QString();
        return dlg.selectedFiles().constFirst();
    }

    QString VaelgGem(QWidget* owner, const QString& dir, const QString& name, const QString& filter,
                     QString& valgtFilter) override
    {
        QFileDialog dlg(owner, QStringLiteral("Gem som"), dir, filter);
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setFileMode(QFileDialog::AnyFile);
        // A name typed without an extension gets the one of the chosen filter.
        dlg.setDefaultSuffix(FilterExtension(dlg.selectedNameFilter()).mid(1));
        // Keeps the suffix in step when the user changes filter; mid(1) drops the dot, so ".qer"
        // becomes "qer".
        QObject::connect(&dlg, &QFileDialog::filterSelected, &dlg, [&dlg](const QString& f) {
            dlg.setDefaultSuffix(FilterExtension(f).mid(1));
        });
        dlg.selectFile(name);
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
            return QString();
        // Set only on acceptance: a cancel leaves the caller's text as it was.
        valgtFilter = dlg.selectedNameFilter();
        return dlg.selectedFiles().constFirst();
    }
};

tSystemDialoger System;
// Not owned: the object must outlive its time as the installed one.
tFilDialoger* Installeret = nullptr;

}  // namespace

tFilDialoger& FilDialoger()
{
    return Installeret ? *Installeret : System;
}

tFilDialoger* SetFilDialoger(tFilDialoger* d)
{
    tFilDialoger* old = Installeret;
    Installeret = d;
    return old;
}

QString QtFilter(const QString& pairs)
{
    const QStringList parts = pairs.split(u'|');
    QStringList filters;
    // A last part without a partner is dropped: "A|*.x|B" gives "A (*.x)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString patterns = parts.at(i + 1).split(u';', Qt::SkipEmptyParts).join(u' ').trimmed();
        filters << parts.at(i).trimmed() + QStringLiteral(" (") + patterns + u')';
    }
    return filters.join(QStringLiteral(";;"));
}

QString FilterExtension(const QString& filter)
{
    // The name must start with neither blank nor wildcard, so "(*.qer *.qev)" gives ".qer" but
    // "(*.*)" gives nothing.
    static const QRegularExpression first(QStringLiteral("\\(\\s*\\*(\\.[^\\s*?;)]+)"));
    const QRegularExpressionMatch m = first.match(filter);
    return m.hasMatch() ? m.captured(1) : QString();
}
