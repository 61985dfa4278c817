/*
 * Scans the template's lines and returns the decoded text of the first TI line with non-empty
 * text; an unopenable file or no such line gives an empty string.
 */
#include "printing/TemplateDescription.h"

#include "printing/TemplateReader.h"

#include <QFile>

namespace kelvane {

QString ReadTemplateDescription(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    TemplateReader reader(file);
    while (!reader.atEnd()) {
        if (reader.readCode().toUpper() == "TI") {
            const QByteArray text = reader.readText();
            if (!text.isEmpty())
                return DecodeTemplateText(text);
        }
        reader.skipLine();
    }
    return {};
}

} // namespace kelvane
