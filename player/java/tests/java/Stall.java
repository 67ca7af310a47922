import vrml.node.Script;

// A Script whose construction waits until the test lets it go (the system
// property "stall.release"): its class loader thread is then inside the
// player, holding the language, for as long as the test needs.
public class Stall extends Script {
    public Stall() {
        System.setProperty("stall.entered", "yes");
        while (System.getProperty("stall.release") == null) {
            try {
                Thread.sleep(5);
            } catch (InterruptedException e) {
                return;
            }
        }
    }
}
