#include "reports/engine/Export.h"

#include "config/AppError.h"
#include "reports/engine/Renderer.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>
#include <map>

namespace mirvak::report {

namespace {

[[noreturn]] void failWriting(const QString& path, const QString& reason) {
    throw AppError(QStringLiteral("Dosya yazılamadı: %1: %2").arg(path, reason));
}

QString csvField(const QString& text, QChar delimiter) {
    if (!text.contains(delimiter) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

void commit(QSaveFile& file, const QString& path) {
    if (!file.commit())
        failWriting(path, file.errorString());
}

} // namespace

void exportPdf(const PreparedReport& report, const QString& path) {
    {
        QPdfWriter writer(path);
        writer.setTitle(report.title);
        writer.setCreator(QStringLiteral("MIRVAK"));
        writer.setResolution(600);
        paintReport(writer, report);
    }
    if (!QFileInfo(path).isFile())
        failWriting(path, QStringLiteral("PDF oluşturulamadı"));
}

void exportCsv(const PreparedReport& report, const QString& path, QChar delimiter) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        failWriting(path, file.errorString());
    for (const PreparedPage& page : report.pages) {
        // A row is one line of texts inside a printed band: same band, same top.
        std::map<std::pair<int, qint64>, std::vector<const PreparedItem*>> rows;
        for (const PreparedItem& item : page.items)
            if (report.styles[std::size_t(item.style)].kind == TemplateObject::Kind::Text)
                rows[{item.band, qRound64(item.rect.top() * 10)}].push_back(&item);
        for (auto& [row, items] : rows) {
            std::stable_sort(items.begin(), items.end(), [](const PreparedItem* a, const PreparedItem* b) {
                return a->rect.left() < b->rect.left();
            });
            QStringList fields;
            for (const PreparedItem* item : items)
                fields << csvField(item->text, delimiter);
            file.write(fields.join(delimiter).toUtf8());
            file.write("\r\n");
        }
    }
    commit(file, path);
}

QImage pageImage(const PreparedReport& report, int page, int dotsPerInch) {
    const double dotsPerMm = dotsPerInch / 25.4;
    QImage image((report.pageSize * dotsPerMm).toSize(), QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dotsPerMm * 1000));
    image.setDotsPerMeterY(qRound(dotsPerMm * 1000));
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paintPage(painter, report, page, dotsPerMm);
    return image;
}

QStringList exportImages(const PreparedReport& report, const QString& path, int dotsPerInch) {
    const QFileInfo target(path);
    const QString suffix = target.suffix().toLower();
    const char* format = suffix == QLatin1String("png") ? "PNG" : "JPEG";
    QStringList written;
    for (std::size_t page = 0; page < report.pages.size(); ++page) {
        const QString file = report.pages.size() == 1
                                 ? path
                                 : target.dir().filePath(QStringLiteral("%1-%2.%3")
                                                             .arg(target.completeBaseName())
                                                             .arg(page + 1)
                                                             .arg(target.suffix()));
        if (!pageImage(report, int(page), dotsPerInch).save(file, format))
            failWriting(file, QStringLiteral("resim kaydedilemedi"));
        written << file;
    }
    return written;
}

void saveReport(const PreparedReport& report, const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        failWriting(path, file.errorString());
    QDataStream stream(&file);
    stream << report;
    commit(file, path);
}

PreparedReport loadReport(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("Dosya okunamadı: %1: %2").arg(path, file.errorString()));
    QDataStream stream(&file);
    PreparedReport report;
    stream >> report;
    if (stream.status() != QDataStream::Ok)
        throw AppError(QStringLiteral("Hazır rapor dosyası bozuk: %1").arg(path));
    return report;
}

} // namespace mirvak::report
