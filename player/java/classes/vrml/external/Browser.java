package vrml.external;

import java.applet.Applet;

import vrml.external.exception.InvalidNodeException;
import vrml.external.exception.InvalidVrmlException;

// The world beside an applet: the player instance the applet was started
// for (its peer). Its calls wait until the world is there.
@SuppressWarnings("removal")
public class Browser {
    private final Applet applet;
    // Relative URLs of the applet's calls resolve against it.
    public String baseUrl;

    public Browser(Applet applet) {
        this.applet = applet;
        baseUrl = vrml.nimbra.AppletRunner.documentBaseOf(applet);
        vrml.nimbra.Browser.getBrowserType(applet);
    }

    public Browser(Applet applet, String frameName, int index) {
        this(applet);
    }

    public static Browser getBrowser(Applet applet) {
        return new Browser(applet);
    }

    public static Browser getBrowser(Applet applet, String frameName, int index) {
        return new Browser(applet);
    }

    // The player instance's handle; 0 when the applet was not started by the
    // player or was stopped.
    public long getPeer() {
        return vrml.nimbra.AppletRunner.peerOf(applet);
    }

    public String getName() {
        return vrml.nimbra.Browser.getName(this);
    }

    public String getVersion() {
        return vrml.nimbra.Browser.getVersion(this);
    }

    public float getCurrentSpeed() {
        return vrml.nimbra.Browser.getCurrentSpeed(this);
    }

    public float getCurrentFrameRate() {
        return vrml.nimbra.Browser.getCurrentFrameRate(this);
    }

    public String getWorldURL() {
        return vrml.nimbra.Browser.getWorldURL(this);
    }

    public void replaceWorld(Node[] nodes) throws IllegalArgumentException {
        vrml.nimbra.Browser.replaceWorld(nodes, this);
    }

    public void loadURL(String[] url, String[] parameter) {
        vrml.nimbra.Browser.loadURL(url, parameter, this);
    }

    public void setDescription(String description) {
        vrml.nimbra.Browser.setDescription(description, this);
    }

    public Node[] createVrmlFromString(String vrmlSyntax) throws InvalidVrmlException {
        return (Node[]) vrml.nimbra.Browser.createVrmlFromString(vrmlSyntax, this);
    }

    public void createVrmlFromURL(String[] url, Node node, String event) {
        vrml.nimbra.Browser.createVrmlFromURL(url, node, event, this);
    }

    public void addRoute(Node fromNode, String fromEventOut, Node toNode, String toEventIn)
            throws IllegalArgumentException {
        vrml.nimbra.Browser.addRoute(fromNode, fromEventOut, toNode, toEventIn, this);
    }

    public void deleteRoute(Node fromNode, String fromEventOut, Node toNode, String toEventIn)
            throws IllegalArgumentException {
        vrml.nimbra.Browser.deleteRoute(fromNode, fromEventOut, toNode, toEventIn, this);
    }

    public native Node getNode(String name) throws InvalidNodeException;

    // Every call is sent at once: there is nothing to group.
    public void beginUpdate() {
    }

    public void endUpdate() {
    }

    public void initialize() {
    }

    public void shutdown() {
    }
}
