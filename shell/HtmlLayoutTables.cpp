// The page layout's tables: the columns sized from their cells' narrowest and widest content (or
// the widths given), collapsed borders drawn once, and the rows laid out with their cells aligned.
#include "shell/HtmlLayout.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "shell/HtmlLayoutFlow.h"

namespace mosaro {

using namespace html_layout;

// Measures an element's narrowest and widest width by laying its children out twice in measuring
// mode: pass 0 with a right edge of 0 breaks wherever it can, and pass 1 with kUnbounded breaks
// nowhere. Padding (resolved against a width of 0) and borders are added to both. The result is
// cached per element in widths_, so later calls for the same element return the first measurement.
std::pair<int, int> THtmlLayout::ContentWidths(THtmlElement& e, const TCssStyle& s, int depth) {
    const auto found = widths_.find(&e);
    if (found != widths_.end()) return found->second;
    const std::size_t mark = boxes_->size();
    const TEdges pad = Padding(s, 0), border = Borders(s);
    int widths[2] = {0, 0};
    for (int pass = 0; pass < 2; ++pass) {
        TFlow f;
        f.Right = pass == 0 ? 0 : kUnbounded;
        f.Measuring = true;
        for (const auto& child : e.Children()) Node(*child, f, depth + 1);
        FinishLine(f);
        widths[pass] = f.MaxRight + pad.Left + pad.Right + border.Left + border.Right;
        // Measuring pushes boxes like real layout, and dropping them back to the mark leaves
        // boxes_ as it was before the call, so nothing measured is painted.
        boxes_->resize(mark);
    }
    // The widest is raised to the narrowest, so a column is never offered a widest width below
    // what its content needs.
    const std::pair<int, int> result{widths[0], std::max(widths[0], widths[1])};
    widths_[&e] = result;
    return result;
}

// Lays a cell's children out inside its borders and padding, starting at top. It returns the
// cell's bottom edge (content bottom plus bottom padding and border) and widens maxRight to the
// content's right edge plus right padding and border.
int THtmlLayout::Cell(THtmlElement& e, const TCssStyle& s, int left, int top, int width, int depth, int& maxRight) {
    const TEdges pad = Padding(s, width), border = Borders(s);
    TFlow inner;
    inner.Left = left + border.Left + pad.Left;
    // A cell narrower than its borders and padding gets an empty content width, not a negative
    // one: with width 10, borders 2 and padding 4 on each side, the right edge would lie at
    // left+4, so it is clamped to left+6.
    inner.Right = std::max(inner.Left, left + width - border.Right - pad.Right);
    inner.Y = top + border.Top + pad.Top;
    inner.Align = s.TextAlign;
    inner.MaxRight = inner.Left;
    for (const auto& child : e.Children()) Node(*child, inner, depth + 1);
    FinishLine(inner);
    Flush(inner);
    maxRight = std::max(maxRight, inner.MaxRight + pad.Right + border.Right);
    return inner.Y + pad.Bottom + border.Bottom;
}

// Lays a table out: it gathers the visible rows, builds a grid of cells with their columns and
// spans, sizes the columns, and then places the table's frame, each row's frame and each cell.
// Within each row the cells are aligned vertically, and finally the flow is moved below the table
// and its bottom margin.
void THtmlLayout::Table(THtmlElement& table, const TCssStyle& s, TFlow& flow, int depth) {
    // A table starts on a line of its own.
    FinishLine(flow);
    struct TCellAt {
        THtmlElement* Element;
        TCssStyle Style;
        int Column, Span;
    };
    std::vector<THtmlElement*> rows;
    const auto addRow = [&](THtmlElement& row) {
        if (row.TagName() == "TR" && styles_.Of(row).Display != TCssDisplay::None) rows.push_back(&row);
    };
    // Rows are taken in document order from the table itself and from its TBODY, THEAD and TFOOT
    // sections one level down. Hidden sections and hidden rows are skipped.
    for (const auto& child : table.Children()) {
        addRow(*child);
        const std::string& tag = child->TagName();
        if ((tag == "TBODY" || tag == "THEAD" || tag == "TFOOT") && styles_.Of(*child).Display != TCssDisplay::None)
            for (const auto& row : child->Children()) addRow(*row);
    }
    std::vector<std::vector<TCellAt>> grid(rows.size());
    int columns = 0;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        int column = 0;
        for (const auto& cell : rows[r]->Children()) {
            const std::string& tag = cell->TagName();
            // Cells starting at or past kMaxColumns are dropped, as is anything that is not TD or
            // TH.
            if ((tag != "TD" && tag != "TH") || column >= kMaxColumns) continue;
            TCssStyle cs = styles_.Of(*cell);
            if (cs.Display == TCssDisplay::None) continue;
            // A colspan below 1 becomes 1, and no span reaches past kMaxColumns: a colspan of 5 at
            // column kMaxColumns-2 gives a span of 2.
            const int span = std::clamp(AttributeNumber(*cell, "colspan", 1), 1, std::min(kMaxColumnSpan, kMaxColumns - column));
            // Collapsed borders: a cell draws no left or top border where a neighbour's stands.
            if (s.BorderCollapse) {
                if (column > 0) cs.Border[csLeft].Width = 0;
                if (r > 0) cs.Border[csTop].Width = 0;
            }
            grid[r].push_back({cell.get(), std::move(cs), column, span});
            column += span;
        }
        // The table has as many columns as its widest row, and shorter rows leave their last
        // columns empty.
        columns = std::max(columns, column);
    }
    // Collapsed borders: the table's own border stands for its cells' borders along its edges.
    if (s.BorderCollapse) {
        // The cell's border on an edge of the table is dropped when the table's border there is at
        // least as wide. A wider cell border is kept.
        const auto drop = [&](TCssBorder& cell, const TCssBorder& table) {
            if (Width(table) >= Width(cell)) cell.Width = 0;
        };
        for (std::size_t r = 0; r < grid.size(); ++r)
            for (TCellAt& cell : grid[r]) {
                std::array<TCssBorder, 4>& b = cell.Style.Border;
                if (cell.Column == 0) drop(b[csLeft], s.Border[csLeft]);
                // Only a cell that reaches the last column counts as being on the right edge, so a
                // row that ends short keeps its last cell's right border.
                if (cell.Column + cell.Span >= columns) drop(b[csRight], s.Border[csRight]);
                if (r == 0) drop(b[csTop], s.Border[csTop]);
                if (r + 1 == grid.size()) drop(b[csBottom], s.Border[csBottom]);
            }
    }

    // The flow's width is the base that the margins and the table's percentage widths and padding
    // resolve against.
    const int base = flow.Right - flow.Left;
    const int spacing = s.BorderCollapse ? 0 : s.BorderSpacing;
    const TEdges pad = Padding(s, base), border = Borders(s);
    const bool autoLeft = s.Margin[csLeft].IsAuto(), autoRight = s.Margin[csRight].IsAuto();
    int marginLeft = s.Margin[csLeft].Resolve(base), marginRight = s.Margin[csRight].Resolve(base);
    // The table's room after its margins, never below 0.
    const int available = std::max(0, base - marginLeft - marginRight);

    // The columns' narrowest and widest widths, and the widths given.
    std::vector<int64_t> least(columns, 0), most(columns, 0);
    // A column holding a single-span cell with a given width takes no share of the spare width
    // later on.
    std::vector<bool> fixed(columns, false);
    for (const auto& row : grid)
        for (const TCellAt& cell : row) {
            // Spanning cells are handled in the next loop, once the single-span cells have set the
            // columns' narrowest widths.
            if (cell.Span != 1) continue;
            auto [narrow, wide] = ContentWidths(*cell.Element, cell.Style, depth + 1);
            const TEdges cp = Padding(cell.Style, 0), cb = Borders(cell.Style);
            const int sides = cp.Left + cp.Right + cb.Left + cb.Right;
            // Percentage widths are ignored while measuring, because the measuring flow's width is
            // 0 or unbounded. Example: 100px with padding 4+4 and borders 1+1 gives wide =
            // max(narrow, 110), and narrow is raised to the same value.
            if (cell.Style.Width.Unit == TCssLength::TUnit::Px ||
                (cell.Style.Width.Unit == TCssLength::TUnit::Percent && !flow.Measuring)) {
                wide = std::max(narrow, cell.Style.Width.Resolve(available) + sides);
                narrow = wide;
                fixed[cell.Column] = true;
            }
            least[cell.Column] = std::max<int64_t>(least[cell.Column], narrow);
            most[cell.Column] = std::max<int64_t>(most[cell.Column], wide);
        }
    // A spanning cell widens the columns it spans to its narrowest width.
    for (const auto& row : grid)
        for (const TCellAt& cell : row) {
            if (cell.Span == 1) continue;
            const int narrow = ContentWidths(*cell.Element, cell.Style, depth + 1).first;
            // What the spanned columns already give: their narrowest widths plus the spacing
            // between them. With span 3, spacing 2 and widths 20, 30 and 10, this is 64. A cell
            // needing 100 then adds ceil(36/3) = 12 to each, giving 100 in total.
            int64_t have = int64_t{spacing} * (cell.Span - 1);
            for (int c = cell.Column; c < cell.Column + cell.Span && c < columns; ++c) have += least[c];
            if (have >= narrow) continue;
            const int64_t each = (narrow - have + cell.Span - 1) / cell.Span;
            for (int c = cell.Column; c < cell.Column + cell.Span && c < columns; ++c) {
                least[c] += each;
                most[c] = std::max(most[c], least[c]);
            }
        }
    int64_t sumLeast = 0, sumMost = 0;
    for (int c = 0; c < columns; ++c) {
        // Each column's widest width is kept at or above its narrowest, which spanning cells may
        // have raised.
        most[c] = std::max(most[c], least[c]);
        sumLeast += least[c];
        sumMost += most[c];
    }
    // Horizontal space that is not column content: spacing on both sides of every column (4 gaps
    // for 3 columns), plus the table's borders and padding.
    const int64_t extra = int64_t{spacing} * (columns + 1) + border.Left + border.Right + pad.Left + pad.Right;
    int64_t tableWidth;
    const bool widthGiven = s.Width.Unit == TCssLength::TUnit::Px || (s.Width.Unit == TCssLength::TUnit::Percent && !flow.Measuring);
    // A given width may exceed the available room, but it never falls below what the narrowest
    // columns need. Without one, the table takes its widest content capped at the room: with room
    // 500, widest 700 and narrowest 300, it is 500 wide.
    if (widthGiven) tableWidth = std::max<int64_t>(s.Width.Resolve(available), sumLeast + extra);
    else tableWidth = std::max(std::min<int64_t>(available, sumMost + extra), sumLeast + extra);
    tableWidth = std::min<int64_t>(tableWidth, kUnbounded);
    const int64_t inner = tableWidth - extra;

    std::vector<int64_t> widths(columns, 0);
    // The columns get their widest widths plus a share of any spare width. Failing that, they are
    // interpolated between narrowest and widest, or set to their narrowest when the two sums are
    // equal.
    if (inner >= sumMost) {
        // Room to spare (a table wider than its content): the columns not given a width take it.
        int64_t spare = inner - sumMost, weight = 0;
        int flexible = 0;
        for (int c = 0; c < columns; ++c)
            if (!fixed[c]) {
                weight += most[c];
                ++flexible;
            }
        for (int c = 0; c < columns; ++c) {
            widths[c] = most[c];
            if (flexible == 0) widths[c] += spare / columns;
            else if (!fixed[c]) widths[c] += weight > 0 ? spare * most[c] / weight : spare / flexible;
        }
    } else if (sumMost > sumLeast) {
        // Each column moves the same fraction from its narrowest towards its widest. With
        // narrowest 50 and 100, widest 150 and 300, and 300 to fill, the fraction is 150/300,
        // giving 100 and 200.
        for (int c = 0; c < columns; ++c)
            widths[c] = least[c] + (most[c] - least[c]) * (inner - sumLeast) / (sumMost - sumLeast);
    } else {
        widths = least;
    }

    // Margins are adjusted only for a table with no given width or one narrower than its room.
    // Room is measured against the flow's whole width, so base 600 and table 400 give auto margins
    // of 100 each.
    if (!widthGiven || tableWidth < available) {
        const int room = static_cast<int>(std::max<int64_t>(0, base - tableWidth));
        // Inside a CENTER element or one aligned to the centre by its attribute, a table is
        // centred as it is in the browsers pages are written for.
        const THtmlElement* parent = table.ParentElement();
        const bool centring = parent && (parent->TagName() == "CENTER" || CssLower(parent->Attribute("align")) == "center");
        // The centring parent centres the table only when neither margin is auto and both are 0. A
        // lone auto left margin pushes the table right, keeping the right margin.
        if ((autoLeft && autoRight) || (centring && !autoLeft && !autoRight && marginLeft == 0 && marginRight == 0))
            marginLeft = marginRight = room / 2;
        else if (autoLeft) marginLeft = std::max(0, room - marginRight);
    }

    AddMargin(flow, s.Margin[csTop].Resolve(base));
    Flush(flow);
    THtmlBox frame = FrameOf(table, s);
    const bool paints = Paints(frame);
    // The frame goes in before the rows, so it paints beneath them. Its index is kept because its
    // rectangle is known only once every row has been laid out.
    const std::size_t frameIndex = boxes_->size();
    if (paints) boxes_->push_back(std::move(frame));
    const int left = flow.Left + marginLeft, top = flow.Y;
    std::vector<int> columnLeft(columns + 1, 0);
    // columnLeft[c] is column c's left edge, and columnLeft[columns] lies one spacing past the
    // last column. With left 10, border 1, spacing 2 and widths 50 and 60, the edges are 13, 65
    // and 127. Each edge is capped so that huge widths cannot overflow an int.
    columnLeft[0] = left + border.Left + pad.Left + spacing;
    for (int c = 0; c < columns; ++c)
        columnLeft[c + 1] = static_cast<int>(std::min<int64_t>(columnLeft[c] + widths[c] + spacing, kUnbounded * 2));

    int y = top + border.Top + pad.Top + spacing;
    int maxRight = left;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        THtmlBox rowFrame = FrameOf(*rows[r], styles_.Of(*rows[r]));
        // Rows draw no borders, only their background.
        rowFrame.Borders = {};
        const bool rowPaints = Paints(rowFrame);
        const std::size_t rowIndex = boxes_->size();
        if (rowPaints) boxes_->push_back(std::move(rowFrame));
        // The cell's first box (its frame, if any) and the index past its last box, so its content
        // can be moved once the row's height is known.
        struct TPlaced {
            std::size_t Frame, End;
            int Height;
            bool Framed;
            TCssVerticalAlign Align;
        };
        std::vector<TPlaced> placed;
        int rowHeight = 0;
        for (const TCellAt& cell : grid[r]) {
            const int cellLeft = columnLeft[cell.Column];
            // A spanning cell ends at the right edge of its last column, which is the next
            // column's left edge minus the spacing.
            const int cellRight = columnLeft[std::min(columns, cell.Column + cell.Span)] - spacing;
            THtmlBox cellFrame = FrameOf(*cell.Element, cell.Style);
            const bool framed = Paints(cellFrame);
            const std::size_t cellIndex = boxes_->size();
            if (framed) {
                // The frame starts with no height, and its bottom is set to the row's bottom after
                // all cells are laid out.
                cellFrame.Rect = {cellLeft, y, cellRight, y};
                boxes_->push_back(std::move(cellFrame));
            }
            int height = Cell(*cell.Element, cell.Style, cellLeft, y, cellRight - cellLeft, depth + 1, maxRight) - y;
            // A pixel height is a minimum that includes the cell's padding and borders, and taller
            // content still wins.
            if (cell.Style.Height.Unit == TCssLength::TUnit::Px) {
                const TEdges cp = Padding(cell.Style, 0), cb = Borders(cell.Style);
                height = std::max(height, cell.Style.Height.Resolve(0) + cp.Top + cp.Bottom + cb.Top + cb.Bottom);
            }
            rowHeight = std::max(rowHeight, height);
            placed.push_back({cellIndex, boxes_->size(), height, framed, cell.Style.VerticalAlign});
        }
        for (const TPlaced& p : placed) {
            int offset = 0;
            // Top alignment leaves the content where it is. In a row 40 high, a cell 20 high moves
            // down 10 when centred and 20 when aligned to the bottom.
            if (p.Align == TCssVerticalAlign::Middle) offset = (rowHeight - p.Height) / 2;
            if (p.Align == TCssVerticalAlign::Bottom) offset = rowHeight - p.Height;
            // Only the content moves: the frame stays at the row's top and is stretched to the
            // row's full height.
            Translate(*boxes_, p.Frame + (p.Framed ? 1 : 0), p.End, 0, offset);
            if (p.Framed) (*boxes_)[p.Frame].Rect.Bottom = y + rowHeight;
        }
        // The row's background covers the cells from the first column's left edge to the last
        // column's right edge, not the spacing around them.
        if (rowPaints) (*boxes_)[rowIndex].Rect = {columnLeft[0], y, columnLeft[columns] - spacing, y + rowHeight};
        y += rowHeight + spacing;
    }
    // The table's right edge is capped like the column edges.
    const int right = static_cast<int>(std::min<int64_t>(left + tableWidth, kUnbounded * 2));
    const int bottom = y + pad.Bottom + border.Bottom;
    if (paints) (*boxes_)[frameIndex].Rect = {left, top, right, bottom};
    flow.Y = bottom;
    AddMargin(flow, s.Margin[csBottom].Resolve(base));
    // Content that overflows a cell can widen the flow beyond the table's own right edge.
    flow.MaxRight = std::max({flow.MaxRight, right + marginRight, maxRight});
}

}  // namespace mosaro
