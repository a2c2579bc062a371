#ifndef VYK_FIELDS_MODELSPEC_H
#define VYK_FIELDS_MODELSPEC_H

namespace VYK {

// A model of the model table "model.lup": its name and its tiling into pieces, each piece with
// the file-name convention of its files. Table lines are "name NXxNY conv1,conv2,..." or
// "name NX conv1,..." (one row of pieces); a convention may end in "#n", the grid number
// within that piece's file.
class ModelSpec {
public:
    static constexpr int NAME_SIZE = 20;
    static constexpr int MAX_PIECES = 12;

    struct Piece {
        int col;
        int row;
        int gridNum; // Const::MISS when the piece names none
        char nameConv[NAME_SIZE];
    };

    char name[NAME_SIZE];
    int numPieces;
    int nx;
    int ny;
    int pieceNum; // grid number given to pieces that name none
    Piece pieces[MAX_PIECES];

    ModelSpec();
    explicit ModelSpec(char const* name);

    int init();
    // 1 when the table has the model; 0 when it cannot be opened or lacks it.
    int set(char const* name);
    int print() const;
};

} // namespace VYK

#endif
