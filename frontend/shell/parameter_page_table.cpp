// Which parameter each page shows, in which row, with which label.
#include <algorithm>

#include "parameter_pages.h"

namespace shell {

namespace {

// Indexed by page number 1..kPages, with an empty entry 0 so a page number indexes directly.
constexpr std::array<std::string_view, kPages + 1> kTitles = {
    "",
    "Run Parameters",
    "Erosion Parameters",
    "Hydrology Parameters",
    "Channel Parameters",
    "D.T.M. Parameters",
    "Tectonic Parameters",
    "Dependent Model Parameters",
    "Advanced Parameters #1",
    "Advanced Parameters #2"};

// Each row gives page, row within the page, parameter number and label, grouped by page with rows
// counted from 1. Positive numbers follow the set layout: 1..20 integers and 21..70 reals.
// Negative numbers appear only on "Input File" rows.
constexpr std::array<PageRow, kPageRows> kRows = {{
    {1, 1, 1, "Duration of simulation (years)"},
    {1, 2, 43, "Time step (years)"},
    {1, 3, 2, "Period between output of diagnostic statistics (years)"},
    {2, 1, 11, "Mode for Sediment Transport Model"},
    {2, 2, -1, "Input File: Sediment Transport Model"},
    {2, 3, 39, "Coefficient on the fluvial transport relationship"},
    {2, 4, 40, "Exponent on discharge in the fluvial transport relationship"},
    {2, 5, 41, "Exponent on slope in the fluvial transport relationship"},
    {2, 6, 24, "Fluvial transport threshold"},
    {2, 7, 59, "Coefficent on the second fluvial transport relationship"},
    {2, 8, 60, "Exponent on discharge for the second fluvial transport relationship"},
    {2, 9, 53, "The ratio of overland:channel fluvial transport rates"},
    {2, 10, 42, "Bulk density of soil"},
    {2, 11, 50, "Vegetation cover factor"},
    {2, 12, 21, "Diffusivity of diffusive transport"},
    {2, 13, 22, "Nonlinearity of diffusive transport"},
    {2, 14, 23, "Diffusive transport threshold"},
    {3, 1, 12, "Mode for Runoff Model"},
    {3, 2, -2, "Input File: Runoff Model"},
    {3, 3, 8, "Mode for Drainage Directions Model"},
    {3, 4, -4, "Input File: Drainage Directions Model"},
    {3, 5, 38, "Coefficient on the area in the discharge relationship"},
    {3, 6, 37, "Power on the area in discharge relationship"},
    {4, 1, 13, "Mode for Channel Model"},
    {4, 2, 27, "CIF threshold"},
    {4, 3, 44, "Coefficient on the Channel Initiation Function (CIF) relationship"},
    {4, 4, 47, "Exponent on discharge in the CIF relationship"},
    {4, 5, 45, "Exponent on slope in the CIF relationship"},
    {4, 6, 36, "Discharge factor between fluvial transport and CIF (not used by the model)"},
    {4, 7, 52, "Rate of channel formation"},
    {4, 8, 57, "Coefficent in the channel geometry model"},
    {4, 9, 58, "Exponent in the channel geometry model"},
    {5, 1, 3, "Easting Dimension of the grid (no of nodes)"},
    {5, 2, 4, "Northing Dimension of the grid (no of nodes)"},
    {5, 3, 54, "Grid resolution (m)"},
    {5, 4, 55, "Easting of the bottom left hand corner of the grid (m)"},
    {5, 5, 56, "Northing of the bottom left hand corner of the grid (m)"},
    {6, 1, 9, "Mode for Tectonic Uplift Model"},
    {6, 2, -3, "Input File: Tectonic Uplift Model"},
    {6, 3, 6, "Duration of the tectonic uplift (years)"},
    {6, 4, 46, "Initial elevation for blank runs and total uplift for other runs"},
    {6, 5, 49, "Duration of total uplift for uplift solver"},
    {6, 6, 32, "Amplitude of the cyclic uplift (mode 4: m, 5: m a year, 6: m a pulse)"},
    {6, 7, 33, "Period of the cyclic uplift (years)"},
    {6, 8, 34, "Phase of the cyclic uplift at t=0 (mode 4: cycles, 5: periods, 6: years, 0 or less)"},
    {7, 1, 14, "Mode for Dependent Model"},
    {7, 2, -10, "Input File: Dependent Model"},
    {8, 1, 17, "Mode for soil development model"},
    {8, 2, 61, "Coefficent for the soil model"},
    {8, 3, 62, "Exponent 1 in the soil model"},
    {8, 4, 63, "Exponent 2 in the soil model"},
    {8, 5, 64, "Saturation excess runoff threshold"},
    {9, 1, 5, "Mode for initial elevations in blank runs"},
    {9, 2, 7, "Mode for Sediment Transport Solver"},
    {9, 3, 10, "Mode for random perturbation solver"},
    {9, 4, 15, "Mode of MonteCarlo risk assessment solver"},
    {9, 5, 16, "Averaging region for drainage directions solver"},
    {9, 6, 25, "Maximum value for FACTOR in fluvial sediment solver"},
    {9, 7, 26, "Mean of perturbations in random model"},
    {9, 8, 28, "The CIF for fixed Z points in fluvial sediment solver"},
    {9, 9, 29, "CV of perturbations in random model"},
    {9, 10, 30, "SD of short-term variations in runoff rate"},
    {9, 11, 31, "SD for long-term variations in runoff rate"},
    {9, 12, 35, "SD of randomisation in the initial elevations for blank runs"},
    {9, 13, 48, "YHOLD threshold in the CIF switching relationship"},
}};

// Linear search returning the first row with this number, or null when none has it. Parameters 18,
// 19, 20, 51 and 65-70 appear on no page.
const PageRow* RowOf(int number) {
  const auto it = std::find_if(kRows.begin(), kRows.end(), [number](const PageRow& r) { return r.number == number; });
  return it == kRows.end() ? nullptr : &*it;
}

}  // namespace

const std::array<PageRow, kPageRows>& PageRows() { return kRows; }
// Page 0 and any page outside 1..kPages give an empty title.
std::string_view PageTitle(int page) { return page >= 1 && page <= kPages ? kTitles[static_cast<std::size_t>(page)] : ""; }
// Parameter 43 gives page 1; parameter 18, on no page, gives -1.
int PageOfParameter(int number) {
  const PageRow* r = RowOf(number);
  return r == nullptr ? -1 : r->page;
}
// Parameter 43 gives row 2; -3 gives row 2, its input-file row on page 6; absent numbers give -1.
int PageRowOfParameter(int number) {
  const PageRow* r = RowOf(number);
  return r == nullptr ? -1 : r->row;
}

}  // namespace shell
