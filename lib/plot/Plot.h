#ifndef VYK_PLOT_PLOT_H
#define VYK_PLOT_PLOT_H

#include "core/Date.h"
#include "core/String.h"
#include "core/Timezone.h"
#include "geo/Domain.h"
#include "geo/EarthPoints.h"
#include "geo/GeomBox.h"
#include "geo/Points.h"
#include "geo/Rect.h"
#include "graphics/ColorMap.h"
#include "graphics/Graph.h"
#include "graphics/Listener.h"
#include "plot/ColorBar.h"
#include "plot/Panel.h"
#include "plot/PlotAttr.h"
#include "plot/PlotLabel.h"

namespace VYK {

class Image;
class ParamWords;
class Range;

// The plot window every drawing draws on: the drawing context with its device, the colour map,
// up to 16 panels each with its own projection, the margin labels of the frame, the colour bar
// and the logos. Earth and grid positions go through the current panel's domain; global
// projections are drawn a second time one period over so a figure crossing the date line shows
// on both sides. At the end the plot runs the window's event loop or writes a GIF or PNG file.
class Plot : public Listener {
public:
    static constexpr int MAX_PANELS = 16;
    static constexpr int MAX_LABELS = 30;
    static constexpr int NUM_DRAW = 13;
    static constexpr int TITLE_SIZE = 80;

    Plot();
    explicit Plot(char const* args);
    ~Plot() override;

    int open(char const* args);
    int open() { return open(nullptr); }
    int close();
    int discard() { return graph.discard(); } // close, leaving no picture file
    int init();
    int clear();
    int end();

    int setParam(char const* params);
    // Takes the plot's words of a text meant for several readers (the figure, the plot and its
    // drawings share the setting "parameter"): an item no word of the plot matches is left for
    // the others, and no warning is given here.
    int readParam(ParamWords& words);
    int setDrawing(char const* spec);
    int isDrawing(int i) const;
    int printDrawing() const;
    int setFull(int f);
    int getFull() const { return full; }
    int setLogo(char const* s);
    int setLabelColor(char const* s);
    int setLabelFormat(char const* s);
    int setDataSource(char const* s);
    int getDevice(String& out);
    int setCursor(int n);
    int update();
    int message(char const* format, ...) __attribute__((format(printf, 2, 3)));
    int clearRect(Rect& r);
    int addCallback(char const* event, Listener* l, void const* data);
    // 0 while a figure redraws: drawings that register themselves as they draw stay registered once.
    int setCallbacksOn(int on) { return callbacksOn = on, 1; }
    ColorMap getColorMap() const { return colorMap; }
    int getColorMap(ColorMap& m) const;
    const char* getTitle() const { return title; }
    bool isImageOutput() const { return imageOutput != 0; }
    // Whether a text of the setting "output" names the picture file the plot window writes
    // ("png:name", "gif:name" or a name ending in png or gif).
    static bool isImageOutput(char const* output);
    Graph& getGraph() { return graph; }

    int newFrame();
    int clearFrame();
    int deleteFrame(int i);
    int deleteAllFrames();
    int done();

    // "WxH", "WxH+X-Y" or "+X-Y": 1 size, 2 size and offset, 3 offset, 0 none (g untouched);
    // the parts a string does not give are Const::MISS.
    static int decodeGeometryStr(char const* s, GeomBox& g);
    // "AxB+C+D": A columns and B rows when A > 1, else a fraction of r; 0 and r's box otherwise.
    static int decodePanelStr(Rect r, char const* s, GeomBox& g);

    // Panels.
    int initPanel();
    int newPanel(char const* spec);
    int setPanel(Rect& r, float aspect, int halign, int valign);
    int setPanel(Rect& r, float aspect) { return setPanel(r, aspect, 2, 2); }
    int setPanel(Rect& r) { return setPanel(r, 0.0f, 2, 2); }
    int setPanel();
    int setPanel(Rect& r, Domain& d);
    int setPanel(Domain& d);
    int setPanel(int i);
    // The same layouts under the name the data plots use.
    int setDomain(Rect& r, float aspect, int halign, int valign) {
        return setPanel(r, aspect, halign, valign);
    }
    int setDomain(Rect& r, float aspect) { return setPanel(r, aspect); }
    int setDomain(Rect& r) { return setPanel(r); }
    int setDomain() { return setPanel(); }
    int setDomain(Rect& r, Domain& d) { return setPanel(r, d); }
    int setDomain(Domain& d) { return setPanel(d); }
    int setDomain(DomainVal& v);
    int setPanelDomain(int i, Domain& d);
    int getPanelDomain(int i, Domain& d) const;
    int getNumPanels() const { return numPanels; }
    int getCurPanel() const { return curPanel; }
    Panel const& getPanel(int i) const { return panels[i < 0 || i >= MAX_PANELS ? 0 : i]; }
    int getProj() const { return panels[curPanel].domain.proj; }
    Domain getDomain() const { return panels[curPanel].domain; }
    float getVert() const { return panels[curPanel].domain.getVert(); }
    // Queries on the current panel's domain.
    float getPLat() const { return panels[curPanel].domain.p1; }
    float getPLon() const { return panels[curPanel].domain.p2; }
    DomainVal getDomainVal() const { return panels[curPanel].domain.get(); }
    float getDomAspect() const { return panels[curPanel].domain.getAspect(); }
    float getDomCLat() const { return panels[curPanel].domain.clat; }
    float getDomCLon() const { return panels[curPanel].domain.clon; }
    int getDomNx() const { return panels[curPanel].domain.nx; }
    int getDomNy() const { return panels[curPanel].domain.ny; }
    float getDomDx() const { return panels[curPanel].domain.dx; }
    float getDomDy() const { return panels[curPanel].domain.dy; }
    float getDomVert() const { return getVert(); }
    int withinDomain(Point& p) { return panels[curPanel].domain.within(p); }
    int withinDomain(EarthPoint& p) { return panels[curPanel].domain.within(p); }
    int withinDomainExt(Point& p, int n) { return panels[curPanel].domain.withinExt(p, n); }
    int withinDomainExt(EarthPoint& p, int n) { return panels[curPanel].domain.withinExt(p, n); }
    int whereDomain(Point& p) { return panels[curPanel].domain.where(p); }
    int whereDomain(EarthPoint& p) { return panels[curPanel].domain.where(p); }
    int tranPlotWindow(float px, float py, float& wx, float& wy);
    int getViewDomain(Domain& d);

    // Colours.
    int allocColor(int i);
    int getColorValue(char const* name);
    int getColorRGB(int i, float& r, float& g, float& b) const;
    int setColorMap(ColorMap& m);
    int setLineColor(char const* name);
    int setLineColor(int i);
    int setFillColor(char const* name);
    int setFillColor(int i);
    int setTextColor(char const* name);
    int setTextColor(int i);
    int setMarkColor(char const* name);
    int setMarkColor(int i);

    // Attributes.
    int setLine();
    int setLine(PlotAttr& a);
    int setLine(char const* s);
    int setFill();
    int setFill(PlotAttr& a);
    int setFill(char const* s);
    int setText();
    int setText(PlotAttr& a);
    int setText(PlotAttr& a, float scale);
    int setText(char const* s);
    int setMark();
    int setMark(PlotAttr& a);
    int setMark(PlotAttr& a, float scale);
    int setMark(char const* s);
    int setLineWidth(float w) { return graph.setLineWidth(w); }
    int setLineStyle(int s) { return graph.setLineStyle(s); }
    int setFillStyle(int s) { return graph.setFillStyle(s); }
    int setTextAlign(int h, int v) { return graph.setTextAlign(h, v); }
    int setTextHeight(float h) { return graph.setTextHeight(h); }
    int setTextWeight(float w) { return graph.setTextWeight(w); }
    int setTextExpansion(float e) { return graph.setTextExpansion(e); }
    int setTextSpacing(float s) { return graph.setTextSpacing(s); }
    int setTextCharWidth(float w) { return graph.setTextCharWidth(w); }
    int setTextDirection(float x, float y) { return graph.setTextDirection(x, y); }
    int setFont(char const* name) { return graph.setFont(name); }
    int setMarkType(int t) { return graph.setMarkType(t); }
    int setMarkType(char const* name);
    int setMarkWeight(float w) { return graph.setMarkWeight(w); }
    int setMarkSize(float s) { return graph.setMarkSize(s); }
    int setImageAlign(int h, int v) { return graph.setImageAlign(h, v); }
    int setImageAlign(char const* code);

    // Drawing.
    int drawLine(float x1, float y1, float x2, float y2);
    int drawLine(Point& a, Point& b);
    int drawLine(EarthPoint& a, EarthPoint& b);
    int drawLine(GridPoint& a, GridPoint& b);
    int drawLine(Points& p);
    int drawLine(EarthPoints& p);
    int drawSpline(Points& p);
    int drawSpline(EarthPoints& p);
    int drawRect(float x1, float y1, float x2, float y2);
    int drawRect(Rect& r);
    int drawCircle(Point& c, float r);
    int drawCircle(EarthPoint& c, float km);
    int drawFill(Points& p);
    int drawFillarea(Points& p) { return drawFill(p); }
    int drawFill(EarthPoints& p);
    int drawFill(Rect& r);
    int drawText(Point& p, char const* s);
    int drawText(float x, float y, char const* s);
    int drawText(EarthPoint& p, char const* s);
    int drawText(GridPoint& p, char const* s);
    // At most 99 characters; a longer text is cut.
    int drawFormText(Point& p, char const* format, ...) __attribute__((format(printf, 3, 4)));
    int drawFormText(EarthPoint& p, char const* format, ...) __attribute__((format(printf, 3, 4)));
    int drawMark(float x, float y);
    int drawMark(Point& p);
    int drawMark(EarthPoint& p);
    int drawMark(GridPoint& p);
    int drawImage(char const* file, float x, float y);
    int drawImage(char const* file, float x, float y, char const* align);
    int drawImage(Image& img);
    int drawImage(Image& img, int n);
    int cropLine(Point& a, Point& b);
    int cropLine(Points& p);

    // Labels, bar, border, logos.
    int addLabel(char const* pos, char const* text);
    int setLabel(char const* pos, char const* text);
    int getNumLabels() const { return numLabels; }
    PlotLabel const& getLabel(int i) const { return labels[i < 0 || i >= MAX_LABELS ? 0 : i]; }
    int printLabels() const;
    static int getLabelPosIndex(char const* pos);
    int formatLabel(char const* format, char* out, int max);
    int clearLabels();
    int setBar(ColorFill& f);
    int setBar(ColorFill& f, Range& r);
    int setBar(Enhance& e);
    int setBarLocate(char const* code);
    int setBarRange(Range& r);
    int drawBar();
    int drawBar(Range& r);
    int drawEnhBar();
    int drawBorder();
    int drawLabels();
    int drawLogos();

    // Output and keys.
    int manage();
    int saveImage(char const* name);
    int saveImage(char const* name, char const* format);
    int getImage(Image& img);
    void callback(char const* event, char const* data, void const* extra) override;

    bool dateFixed;
    char dataSource[10];
    float foreHours;
    Date labelDate;

private:
    Graph graph;
    ColorMap colorMap;
    String labelColor;
    char panelSpec[50];
    Panel panels[MAX_PANELS];
    int curPanel;
    int numPanels;
    int full;
    int imageOutput;
    int callbacksOn;
    bool drawOn[NUM_DRAW];
    char title[TITLE_SIZE];
    int lineColor;
    int fillColor;
    int textColor;
    int markColor;
    int drawingCount;
    char transColor[20];
    PlotLabel labels[MAX_LABELS];
    int numLabels;
    char labelFormat[100];
    int barOn;
    ColorBar bar;
    String logo;
    Timezone zone;

    int setKindColor(int& kind, int i, int (Graph::*set)(int));
    int setAttrColor(PlotAttr& a, int& kind, int (Graph::*set)(int));
    int setParsed(char const* s, int (Plot::*apply)(PlotAttr&));
    int setStroke(PlotAttr& a, float scale, int (Graph::*weight)(float), int (Graph::*size)(float));
    bool visible(int kind) const;
    int drawPieces(Points& p);
    int drawList(Points& p, bool fill);
    int drawWrapped(Points& p, int dir, bool fill);
    int labelAttr(PlotAttr& a);
    int putLabel(char const* pos, char const* text, int layer);
    int saveKeys(bool png);
    int queryLocation(char const* data);
};

} // namespace VYK

#endif
