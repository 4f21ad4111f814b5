/*
 * Writes the scale file with the locale's decimal point, shows the outcome, and adds a warning
 * only when a written file left products out.
 */
#include "backoffice/ScaleExportBoxes.h"

#include "backoffice/ScaleExport.h"
#include "config/ErrorBox.h"

namespace mirvak {

void exportScaleFileWithBoxes(QWidget* parent, Connection& connection, double ceiling) {
    const ScaleExportResult result = exportScaleFile(connection, scaleFileName(), localeDecimalPoint(), ceiling);
    showNotice(parent, scaleExportMessage(result));
    if (const auto warning = scalePriceWarning(result))
        showNotice(parent, *warning);
}

} // namespace mirvak
