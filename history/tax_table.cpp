#include "history/tax_table.h"

namespace vesmira {

Fen bandTax(const TaxBand& band, Fen taxable) {
    return divideHalfAway(taxable * band.ratePercent, 100) - fenFromYuan(band.quickDeduction);
}

const TaxBand* bandOf(std::span<const TaxBand> bands, Fen taxable, int scale) {
    if (taxable <= 0) return nullptr;
    for (const TaxBand& band : bands)
        if (band.upTo == kNoLimit || taxable <= fenFromYuan(band.upTo) * scale) return &band;
    return nullptr;
}

std::string rateText(int percent) {
    return std::string("0.") + static_cast<char>('0' + percent / 10) + static_cast<char>('0' + percent % 10);
}

std::string bandsText(std::span<const TaxBand> bands) {
    std::string text;
    for (const TaxBand& band : bands) {
        if (!text.empty()) text += ' ';
        text += band.upTo == kNoLimit ? "above" : std::to_string(band.upTo);
        text += ':' + rateText(band.ratePercent) + ':' + std::to_string(band.quickDeduction);
    }
    return text;
}

}  // namespace vesmira
