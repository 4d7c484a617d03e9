#include "edit_run.h"

#include <gtest/gtest.h>

namespace dv_run {
namespace {

// Short histories the random runs found faults in, replayed step by step: each must undo to the starting
// document (laying out after every undo step, where the layout the edits left must equal a full one) and redo
// to the edited one, with the cell editors as the steps left them and again closed. The starting document is
// the runs' own: two paragraphs around a 3 x 3 table (item 1).
TEST(EditingHistories, TableHistoriesUndoAndRedoWhole)
{
    struct Case
    {
        const char *Name;
        const char *Steps;
    };
    const Case cases[] = {
        {"a merge undone after a column inserted into it, a resize, a cell-range style and typing",
         "merge 0 0 80\ninscols 1 0 0\nrescol 0 50 0\nopen 1 0 0\ntype 3 5 7\ncellstyle 256 0 64\nborder 0 2 0\n"
         "enter 1 0 0\ntype 3 5 7\n"},
        {"a cell-range style undone at once", "cellstyle 256 0 64\nundo 0 0 0\n"},
        {"text typed into a cell, selected there and copied by the mouse out of the cell to the first paragraph",
         "open 1 1 0\ntype 3 5 7\ndrop 0 0 0\n"},
        {"a cell-range style over typed cells, undone, redone and undone again",
         "open 1 1 0\ntype 2 9 9\ncellstyle 256 0 64\nundo 0 0 0\nredo 0 0 0\nundo 0 0 0\n"},
        {"typing in the cell the editor reopened on after rows were deleted under it",
         "open 1 1 0\ndelrows 1 0 0\ntype 3 5 7\nundo 0 0 0\nundo 0 0 0\n"},
        {"typing in the cell the editor reopened on after columns were deleted under it",
         "open 1 1 0\ndelcols 1 0 0\ntype 3 5 7\nundokey 0 0 0\nundokey 0 0 0\n"},
        {"columns inserted and undone at once", "inscols 55977 3920 11170\nundo 1898 43215 11335\n"},
        {"a row copy undone, a column deleted, then Redo", "insrows 1 4 0\nundo 0 0 0\ndelcols 1 0 0\nredo 0 0 0\n"},
        {"Ctrl+Backspace removing the second of two styled runs in the cell a row deletion opened, after a column "
         "resize",
         "delrows 29937 34024 352\ntextstyle 55111 59193 45492\ntype 31545 46886 17215\ntextstyle 63528 4641 4270\n"
         "type 8829 17091 30579\nrescol 9212 34414 65238\nbackspace 43888 54974 9159\n"},
        {"Backspace in a cell after its typing was undone, with a second table and a resized column",
         "table 33911 31028 52967\nrescol 10973 49082 42751\nopen 19206 19575 20581\ntype 24802 9007 31932\n"
         "undo 23344 17191 30962\nbackspace 39929 34533 22296\n"},
        {"a text style in the cell a row deletion opened, redone into that cell; the editor stays open, and the "
         "empty cell's column keeps its minimal width (the RTF's cell edges) as when it is closed",
         "delrows 1792 1013 245\ntextstyle 3444 1647 27\n"},
        {"a style applied at the caret in an empty paragraph of a cell whose editor stays open",
         "open 1 1 0\nenter 1 0 0\ncaretstyle 2 0 0\n"},
        {"columns and a row inserted without the host's layout bracket, each then resized",
         "open 1 1 0\nstaleresize 0 1 30\nstaleresize 1 3 20\nstaleresize 0 5 70\n"},
        {"a line break typed in an open cell editor, then more text",
         "open 1 1 0\ntype 3 5 7\ncellbreak 0 0 0\ntype 2 3 4\n"},
        {"a cell-range style over a cell holding two styled runs, undone",
         "open 48513 3022 12706\ntype 63075 17008 38592\ntextstyle 40215 8398 64840\ntype 4154 58593 198\n"
         "cellstyle 51090 1825 1609\n"},
        {"a paste over a selection from the end of a table in a cell into the next paragraph, redone",
         "backspace 48774 58904 33906\ncaret 30688 21550 42249\ntable 13639 61676 63020\ncaret 30307 22208 23099\n"
         "table 48731 30238 14823\nparastyle 48185 33956 40090\ntable 65246 11311 41424\ntype 21046 33590 48004\n"
         "open 17455 55732 31689\ncaret 20573 10147 52491\ncaret 39637 5973 23487\ncopy 8169 21408 11742\n"
         "delcols 29127 56887 31525\ntype 29212 16441 42089\ncaret 60768 838 18533\npaste 9094 27324 53762\n"
         "caret 65078 20496 12587\nenter 64581 53020 6640\n"},
        {"a table inserted in an open cell editor, then typing taken back in another cell whose editor stays open",
         "open 44470 58355 64931\ntable 4817 23487 35723\nopen 39766 61213 62387\ncaret 32041 42238 46773\n"
         "type 25728 20223 12651\nbackspace 5416 44859 37477\n"},
        {"a cut table with its paragraphs pasted over a selection, undone: the undo takes the pasted items out "
         "at once and lays out every line they held",
         "type 54308 17288 27167\ncaret 13587 44347 32982\ncaret 17236 35544 6478\ncut 27775 54607 45240\n"
         "caretstyle 28167 58060 22918\nenter 13040 14161 39783\nenter 55316 18579 50090\ntype 25277 39928 22829\n"
         "caret 45630 17436 53249\npaste 47443 25626 4180\n"},
        {"a cell editor closed after a style at the caret, a row resize that reopened it, typing in the new "
         "style and Ctrl+Backspace taking that run away",
         "open 8299 60528 3220\ntype 20972 24625 35731\ncaretstyle 54090 43153 49108\nresrow 56856 53227 9316\n"
         "type 35377 6276 8762\nbackspace 27064 23369 52114\nclose 22986 15563 60863\n"},
        {"typing over a selection from the end of a break line over the first item of the next paragraph, whose "
         "paragraph goes on in another style: the rest must start a paragraph, also when undo takes the typing "
         "back",
         "cellstyle 14057 17012 10573\ncut 49054 41746 12469\ncaret 21047 65005 16001\nparastyle 45465 16388 37287\n"
         "paste 10644 53065 22592\ntextstyle 46017 31385 55482\ntype 19377 1957 34051\ntype 37318 49010 40664\n"
         "caretstyle 61271 14431 31092\ntype 1341 42017 47237\ntype 50734 59930 9827\nenter 48850 5556 22949\n"
         "enter 8417 58912 9376\nenter 15322 4220 27773\ncaret 52912 34012 30230\ncaret 59358 44535 53729\n"
         "type 50130 20096 55844\n"},
        {"a cell holding a line break emptied by clearing the selected cells: its row is one line high again",
         "cellbreak 61682 63607 32965\nclear 46610 28924 33910\n"},
        {"a styled cell emptied by typing over the cell selection, then the table deleted and brought back by undo: "
         "it comes back with the layout of its emptied cell",
         "caret 38456 12087 47169\ntable 33760 26625 14483\nclear 46610 28924 33910\ntextstyle 52655 14066 15033\n"
         "type 34874 57779 63457\ncaret 8778 31250 56945\ndelete 14472 14143 60192\n"},
        {"a table inserted into a cell editor holding a line break and wrapped text, undone: the column narrows "
         "again and the row takes the height of the text wrapped at the narrower width",
         "table 59983 16029 15835\nrescol 937 27622 6365\ncellbreak 13963 35109 51793\ntype 42070 27733 47634\n"
         "table 3099 35930 20709\n"},
        {"a cell-range style over a cell holding a pasted table of fixed column widths: the cells are restyled "
         "in a scratch editor, which measures text as the editor does, so the nested table keeps its row heights",
         "rescol 35508 32329 22545\ncaret 41856 1437 6906\ncopy 10882 23710 18253\nundo 64009 56480 48584\n"
         "table 51335 47086 47549\ntable 53612 28030 19388\ntable 37276 51934 49421\ntable 35020 29106 15701\n"
         "cellbreak 32795 23346 35939\npaste 18659 4435 62012\nrescol 29606 49421 53724\nclear 61067 2769 32883\n"
         "undo 49022 55767 37225\nbackspace 27683 3983 7271\ninscols 55263 40724 3831\n"
         "cellstyle 62700 53624 20255\n"},
        {"Enter in a cell of a table whose columns were all resized, undone: the column shrinks back to the "
         "empty cell's width while the document keeps its width",
         "cellbreak 15461 25092 43724\ntab 63167 31842 12828\nrescol 27233 55201 29539\nenter 39801 27469 57260\n"
         "rescol 9945 31794 22620\ndelrows 13066 40428 25365\nenter 54342 53950 13986\n"},
        {"a line break in a cell whose rows and columns changed under it, undone: the row takes back its height "
         "while the document keeps its width",
         "table 10029 17799 57288\ntable 38811 55885 24810\nborder 53202 6395 13532\ndelrows 441 61077 23525\n"
         "cellbreak 29461 27875 40378\ninscols 27203 39360 54611\ntable 49308 37740 53811\nbackspace 10786 58659 "
         "58694\n"
         "rescol 40060 60771 63476\ninscols 57055 15154 21815\nrescol 42404 24221 5627\ncellbreak 36130 23951 58967\n"},
        {"Backspace taking a nested table out of a cell after a column resize made the document wider than its "
         "window: the document narrows again",
         "table 1513 59775 57971\nopen 49312 33083 59153\ntype 10353 29849 8420\ndelcols 41981 2748 2747\n"
         "open 11758 16639 30013\nrescol 53534 59723 28457\ncaret 529 25017 48562\ntable 57264 7327 22514\n"
         "rescol 27843 31333 40161\nbackspace 9802 22967 5486\n"},
        {"a table inserted before a paragraph's second line, which began after a space eaten at the soft line "
         "end: that line now starts a paragraph and is laid out again",
         "type 58078 9988 46138\nundokey 33842 48806 27482\ncaret 20508 8748 47165\ncaretstyle 50487 46782 65373\n"
         "type 33004 26090 13129\ntype 1697 36487 61960\ntype 54292 48758 32157\ntype 55137 18116 1730\n"
         "caret 21074 25291 50621\ntype 25768 61961 10333\ntype 3067 18851 34720\ntype 36019 60455 52982\n"
         "type 26397 52246 60632\ntype 53881 33437 4936\nbackspace 33154 43462 61062\ntype 12303 42975 44783\n"
         "type 40780 35425 19676\nbackspace 5046 41266 31509\ncaretstyle 2352 59036 54800\ntype 50635 2214 47708\n"
         "caret 64655 34247 7524\ntable 55200 11717 10074\n"},
        {"a paste of a line and the start of the next into a paragraph of another style: the pasted line break "
         "goes on that paragraph, so it takes the paragraph's style",
         "caret 40478 15683 37271\nenter 59820 4269 17356\ncaret 2286 15702 63365\ncut 11116 45820 60148\n"
         "parastyle 31147 39178 62076\ntype 4828 41642 55946\npaste 15217 17427 49833\n"},
        {"a line break in a cell made the table wider than the window, the cell borders widened it more, then "
         "Delete took the break out: the table and the document narrow back to the table's new minimal width "
         "(it stayed wider, and a centred line laid out later sat 8 px off)",
         "staleresize 25884 50138 47903\ninscols 32201 39988 20376\ncellbreak 54139 29382 1332\n"
         "border 53831 46615 42298\ndelete 39155 61440 48654\n"},
        {"a paragraph style over a range holding a table whose cells were cleared: the cells take the style, and "
         "the table's rows grow with its space before",
         "backspace 16343 50518 19120\nparastyle 1207 8185 12079\nenter 22815 26550 62303\ntable 25887 39474 58664\n"
         "type 63397 7975 3115\nopen 37793 38573 40963\nclear 50983 27237 21489\ncaret 25548 36660 13754\n"
         "caret 31591 16711 1793\nbackspace 52178 2114 45354\ncaret 39159 38841 8110\nparastyle 61905 34507 38605\n"},
        {"a cut table pasted back in a cell before a line that followed it: that line starts a paragraph",
         "table 25402 20776 65475\ndelrows 27027 11893 55927\ntype 18163 39859 7338\nrescol 54370 7304 11699\n"
         "open 4757 33682 35265\ntable 59516 43939 55369\nenter 20100 15889 18657\ntype 7296 5152 48758\n"
         "type 9970 36816 55156\ncaretstyle 15766 36551 15760\ntype 16947 18267 31467\n"
         "backspace 59847 59115 50110\nundokey 15329 39201 53292\ncaret 48321 51309 33796\n"
         "type 25079 58490 34432\ntype 15111 64614 2342\ntype 35472 61603 56547\ncaret 61210 20721 57503\n"
         "caret 63018 35260 36082\ncaret 50678 59910 2845\ncut 44924 59129 64126\nparastyle 28399 9082 58159\n"
         "paste 554 18201 53034\n"},
        {"Enter in the cell an arrow key moved the editor to from a cell where text was typed",
         "open 0 0 0\ntype 3 5 7\nmovecell 0 1 0\nenter 1 0 0\n"},
        {"typing in a cell whose editor was opened while another cell's editor was open with typed text",
         "open 0 0 0\ntype 3 5 7\nmovecell 1 1 1\ntype 2 3 4\n"},
        {"a style at the caret of the empty cell Down moved the editor to from a cell where text was typed",
         "open 0 1 0\ntype 2 9 9\nmovecell 0 3 0\ncaretstyle 1 0 0\n"},
        {"Delete before a lone horizontal line in the cell an arrow key moved the editor to",
         "open 0 0 0\ntype 3 5 7\nmovecell 0 1 0\nline 0 0 0\ncaret 0 0 0\ndelete 0 0 0\n"},
        {"a style at the caret of an empty paragraph that already has that style",
         "textstyle 2 0 0\nenter 1 0 0\ncaretstyle 2 0 0\n"},
        {"the table's border width set to the width it has, after typing and a row insertion that was undone",
         "type 1 0 0\ninsrows 1 4 0\nundo 0 0 0\nsameprop 0 0 0\n"},
        {"the table's colour set to the colour it has, after typing", "type 1 0 0\nsameprop 1 0 0\n"},
        {"the cell border width set to the width it has, after typing", "type 1 0 0\nsameprop 2 0 0\n"},
        {"the table's visible borders set to the ones it has, after typing", "type 1 0 0\nsameprop 3 0 0\n"},
        {"a cell's colour set to the colour it has, after typing", "type 1 0 0\nsameprop 4 17 0\n"},
        {"a line of two styled runs dragged into a cell: redone in one step, the cell first, while the document "
         "around the table is laid out as its items are",
         "type 54913 60885 9968\ncaretstyle 42147 62939 39944\ntype 40646 32166 38704\ndrop 54120 44986 20981\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TEditRun::Run(ParseOps(c.Steps)), "");
    }
}

} // namespace
} // namespace dv_run
