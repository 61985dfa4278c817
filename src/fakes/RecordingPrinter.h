#pragma once
// A printer for tests: fixed resolution and text metrics, a small list of face
// names, and a log of every call.
#include "platform/Printer.h"

#include <stdexcept>
#include <vector>

namespace kelvane {

class RecordingPrinter : public Printer {
public:
    // One entry per call, e.g. "beginDoc", "text 10,20,110,40 Hello".
    QStringList log;
    QStringList names{QStringLiteral("Recording Printer")};
    QStringList faces{QStringLiteral("Arial"), QStringLiteral("Times New Roman"), QStringLiteral("Courier New")};
    int resolution = 600;
    // Failures to act out: the job cannot begin, the orientation cannot be set.
    bool failBeginDoc = false;
    bool failOrientation = false;
    // The user cancels a choice the job needs (the PDF file name).
    bool cancelBeginDoc = false;

    // Every text drawn into a rectangle, with the font it was drawn in.
    struct DrawnText {
        QRect rect;
        QString text;
        TFontSetting font;
    };
    std::vector<DrawnText> texts;

    QStringList printerNames() const override { return names; }
    int currentPrinter() const override { return current_; }
    void setCurrentPrinter(int index) override { current_ = index; }
    int copies() const override { return copies_; }
    void setCopies(int copies) override { copies_ = copies; }

    bool printing() const override { return printing_; }
    void beginDoc() override
    {
        if (failBeginDoc)
            throw std::runtime_error("the print job cannot begin");
        if (cancelBeginDoc)
            throw PrintCancelled();
        printing_ = true;
        log << QStringLiteral("beginDoc");
    }
    void endDoc() override { printing_ = false; log << QStringLiteral("endDoc"); }
    void abortDoc() override { printing_ = false; log << QStringLiteral("abortDoc"); }
    void newPage() override { log << QStringLiteral("newPage"); }
    void setOrientation(Orientation o) override
    {
        if (failOrientation)
            throw std::runtime_error("the orientation cannot be set");
        orientation_ = o;
        log << (o == Orientation::Portrait ? QStringLiteral("portrait") : QStringLiteral("landscape"));
    }
    Orientation orientation() const override { return orientation_; }

    int pageWidth() const override { return orientation_ == Orientation::Portrait ? 4960 : 7016; }
    int pageHeight() const override { return orientation_ == Orientation::Portrait ? 7016 : 4960; }
    int dpiX() const override { return resolution; }
    int dpiY() const override { return resolution; }

    QStringList fontNames() const override { return faces; }
    TFontSetting font() const override { return font_; }
    void setFontName(const QString& name) override { font_.Name = name; }
    void setFontSize(int points) override { font_.Size = points; }
    void setFontStyle(FontStyles style) override { font_.Style = style; }
    int penWidth() const override { return penWidth_; }
    void setPenWidth(int dots) override { penWidth_ = dots; log << QStringLiteral("penWidth %1").arg(dots); }
    PenStyle penStyle() const override { return penStyle_; }
    void setPenStyle(PenStyle style) override { penStyle_ = style; log << QStringLiteral("penStyle %1").arg(int(style)); }

    // Fixed metrics: every character is charWidth dots wide, a line lineHeight
    // dots high (10 and 20 unless a test sets them).
    int charWidth = 10;
    int lineHeight = 20;
    int textWidth(const QString& text) const override { return charWidth * int(text.size()); }
    int textHeight(const QString&) const override { return lineHeight; }
    void drawTextInRect(const QRect& r, const QString& text) override
    {
        log << QStringLiteral("text %1,%2,%3,%4 %5").arg(r.left()).arg(r.top()).arg(r.right() + 1).arg(r.bottom() + 1).arg(text);
        texts.push_back({r, text, font_});
    }
    void drawText(const QPoint& p, const QString& text) override
    {
        log << QStringLiteral("textAt %1,%2 %3").arg(p.x()).arg(p.y()).arg(text);
    }
    void moveTo(const QPoint& p) override { log << QStringLiteral("moveTo %1,%2").arg(p.x()).arg(p.y()); }
    void lineTo(const QPoint& p) override { log << QStringLiteral("lineTo %1,%2").arg(p.x()).arg(p.y()); }
    void polyline(const QVector<QPoint>& points) override
    {
        QStringList parts;
        for (const QPoint& p : points)
            parts << QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
        log << QStringLiteral("polyline ") + parts.join(' ');
    }

private:
    int current_ = 0;
    int copies_ = 1;
    bool printing_ = false;
    Orientation orientation_ = Orientation::Portrait;
    TFontSetting font_{QStringLiteral("Arial"), 10, Regular};
    int penWidth_ = 1;
    PenStyle penStyle_ = PenStyle::Solid;
};

} // namespace kelvane
